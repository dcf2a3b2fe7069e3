#pragma once
// TGameObject: the scene object that screens are built from. This holds the part the frame loop
// and the screens use now (preparation and its hooks); components and fields grow on it.
#include "engine/scene/appobj.h"

namespace eg {

class TGameObject : public TAppObj {
public:
    int isFieldsToBeSaved = 1;

    const ClassInfo* GetClass() const override;

    virtual int FreeGameObject() { return 0; }
    virtual int OnPrepare() { return 0; }
    virtual int OnCreate() { return 0; }
    virtual int PrepareAssets() { return 0; }
    virtual int PrepareAsset() { return 0; }
    virtual int PrepareVars() { return 0; }
    // Readies the object and its game-object subtree each time its screen is shown.
    virtual int Prepare();
};

void RegisterGameObjectClass();

}  // namespace eg

#pragma once
// TAppPrimitive (type 16): a game object drawn as a filled rectangle, a filled oval or a line, its
// size the object's own local width and height, under its world colour, scale and rotation.
#include <string>

#include "engine/scene/gameobject.h"

namespace eg {

class TAppPrimitive : public TGameObject {
    EG_REFLECT(TAppPrimitive)

    enum { kRect = 0, kOval = 1, kLine = 2 };
    int PrimType = kRect;  // any other value draws nothing

    int DrawType() override;
    int GetType() override { return 16; }
    int SaveTypeData(const Ref<TBlockFile>& bf) override;
    int LoadTypeData(const Ref<TBlockFile>& bf) override;
    Ref<TGameObject> Instantiate() override;
    int CopyOwn(const Ref<TGameObject>& target) override;
    virtual std::string GetClassString() const { return "Primitive"; }
};

void RegisterPrimitiveClass();

}  // namespace eg

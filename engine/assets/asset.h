#pragma once
// TAppAsset: a resource loaded from a file that may be released again; Load and Free run the
// subclass hooks only on a real change of state.
#include <string>

#include "platform/object.h"

namespace eg {

class TAppAsset : public Object {
public:
    std::string Url;
    int isLoaded = 0;
    int isFreeable = 1;

    const ClassInfo* GetClass() const override;

    virtual int OnFree() { return 0; }
    virtual int Free();
    virtual int OnLoad() { return 0; }
    virtual int Load();
};

void RegisterAssetClass();

}  // namespace eg

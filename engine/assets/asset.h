#pragma once
// TAppAsset: a resource loaded from a file that may be released again; Load and Free run the
// subclass hooks only on a real change of state.
#include <string>

#include "core/object.h"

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

// Saved object fields name an asset by its class and URL. A class may install its own maker (one
// that shares cached data, say); without one, a new object of the class is made through the
// reflection registry and given the URL and, when the class has a "Flags" field, the flags. The
// asset is not loaded. None when the class is unknown or not an asset.
using AssetMaker = Ref<TAppAsset> (*)(const std::string& url, int flags);
void SetAssetMaker(const std::string& className, AssetMaker maker);
Ref<TAppAsset> MakeAssetOfClass(const std::string& className, const std::string& url, int flags);

void RegisterAssetClass();

}  // namespace eg

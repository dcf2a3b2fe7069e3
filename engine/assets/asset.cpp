#include "engine/assets/asset.h"

#include "platform/reflect.h"

namespace eg {

const ClassInfo* TAppAsset::GetClass() const { return FindClass("TAppAsset"); }

int TAppAsset::Free() {
    if (isFreeable == 0) return 0;
    isLoaded = 0;
    OnFree();
    return 0;
}

// The flag is set first: a file that cannot be read is not tried again until freed.
int TAppAsset::Load() {
    if (isLoaded) return 0;
    isLoaded = 1;
    OnLoad();
    return 0;
}

void RegisterAssetClass() {
    RegisterClassOf<TAppAsset>("TAppAsset", "");
}

}  // namespace eg

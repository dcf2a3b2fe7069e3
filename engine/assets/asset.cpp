/*
 * Guards the load and free hooks of an asset with its flags, and creates assets by class name
 * through an installed maker or, failing that, the reflection registry.
 */
#include "engine/assets/asset.h"

#include <map>

#include "core/reflect.h"
#include "core/text.h"

namespace eg {

namespace {
std::map<std::string, AssetMaker>& Makers() {  // by upper-cased class name
    static std::map<std::string, AssetMaker> m;
    return m;
}
}  // namespace

const ClassInfo* TAppAsset::GetClass() const { return FindClass("TAppAsset"); }

int TAppAsset::Free() {
    // A non-freeable asset stays loaded. For others the cleared flag lets the next Load run OnLoad
    // again.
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

void SetAssetMaker(const std::string& className, AssetMaker maker) {
    // Passing a null maker uninstalls the class's maker, so the class is made through reflection
    // again.
    if (maker) Makers()[ToUpper(className)] = maker;
    else Makers().erase(ToUpper(className));
}

Ref<TAppAsset> MakeAssetOfClass(const std::string& className, const std::string& url, int flags) {
    auto it = Makers().find(ToUpper(className));
    // A maker takes precedence, and its result is returned as it is, none included.
    if (it != Makers().end()) return it->second(url, flags);
    if (!ClassExtends(className, "TAppAsset")) return nullptr;
    auto asset = Cast<TAppAsset>(NewObjectOfClass(className));
    if (!asset) return nullptr;
    asset->Url = url;
    // The base class has no Flags member, so the value is set as text through the reflected field.
    if (const ClassInfo* c = asset->GetClass())
        if (const FieldInfo* f = c->FindField("Flags"); f && f->setText) f->setText(*asset, std::to_string(flags));
    return asset;
}

void RegisterAssetClass() {
    ClassInfo& c = RegisterClassOf<TAppAsset>("TAppAsset", "");
    EG_FIELD(c, TAppAsset, Url);
    EG_FIELD(c, TAppAsset, isLoaded);
    EG_FIELD(c, TAppAsset, isFreeable);
    EG_METHOD(c, TAppAsset, Load);
    EG_METHOD(c, TAppAsset, Free);
}

}  // namespace eg

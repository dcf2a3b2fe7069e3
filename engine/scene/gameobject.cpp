#include "engine/scene/gameobject.h"

#include "platform/reflect.h"

namespace eg {

const ClassInfo* TGameObject::GetClass() const { return FindClass("TGameObject"); }

int TGameObject::Prepare() {
    PrepareAsset();
    PrepareVars();
    OnPrepare();
    auto kids = Children;
    for (auto& c : kids)
        if (auto g = Cast<TGameObject>(c)) g->Prepare();
    return 0;
}

void RegisterGameObjectClass() {
    RegisterClassOf<TGameObject>("TGameObject", "TAppObj");
}

}  // namespace eg

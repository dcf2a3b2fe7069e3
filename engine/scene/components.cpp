#include "engine/scene/components.h"

namespace eg {

namespace {
template <class C> Ref<C> Detached(const C& from) {
    auto c = New<C>(from);
    c->Obj.reset();
    return c;
}
}  // namespace

Ref<TAppCollider> TAppCollider::Copy() const { return Detached(*this); }
Ref<TAppAnimator> TAppAnimator::Copy() const { return Detached(*this); }
Ref<TAppAdvAnimator> TAppAdvAnimator::Copy() const { return Detached(*this); }
Ref<TAppViewPort> TAppViewPort::Copy() const { return Detached(*this); }
Ref<TAppLuaScript> TAppLuaScript::Copy() const { return Detached(*this); }
Ref<TAppTrigger> TAppTrigger::Copy() const { return Detached(*this); }

void RegisterComponentClasses() {
    RegisterClassOf<TAppComponent>("TAppComponent", "");
    RegisterClassOf<TAppCollider>("TAppCollider", "TAppComponent");
    RegisterClassOf<TAppAnimator>("TAppAnimator", "TAppComponent");
    RegisterClassOf<TAppAdvAnimator>("TAppAdvAnimator", "TAppComponent");
    RegisterClassOf<TAppViewPort>("TAppViewPort", "TAppComponent");
    RegisterClassOf<TAppLuaScript>("TAppLuaScript", "TAppComponent");
    RegisterClassOf<TAppTrigger>("TAppTrigger", "TAppComponent");
}

}  // namespace eg

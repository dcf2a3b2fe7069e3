#pragma once
// TAppComponent: the base of the parts a game object carries (collider, animators, viewport, Lua
// scripts, triggers). Obj is the owner, held weakly so that a component never keeps its object
// alive.
#include "platform/object.h"
#include "platform/reflect.h"

namespace eg {

class TBlockFile;
class TGameObject;

class TAppComponent : public Object {
    EG_REFLECT(TAppComponent)

    WeakRef<TGameObject> Obj;
    Ref<TGameObject> GetObj() const { return Obj.lock(); }

    virtual int Start() { return 0; }
    virtual int Free() { return 0; }
    virtual int Save(const Ref<TBlockFile>&) { return 0; }
    virtual int Load(const Ref<TBlockFile>&) { return 0; }
};

void RegisterComponentClass();

}  // namespace eg

#pragma once
// TAppComponent: the base of the parts a game object carries (collider, animators, viewport, Lua
// scripts, triggers). Obj is the owner, held weakly so that a component never keeps its object
// alive.
#include "core/object.h"
#include "core/reflect.h"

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

// A world coordinate in whole pixels, truncated toward zero. World placement goes through sine and
// cosine, so a value a hair off a whole number (7.9999995 for 8) is taken as that number.
int WholePixel(float v);

void RegisterComponentClass();

}  // namespace eg

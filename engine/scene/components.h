#pragma once
// The parts a game object carries: a collider, an animator, a controller animator, a viewport, Lua
// scripts and triggers. This holds the interface the game object drives (start, per-frame steps,
// copying, saving, freeing); each kind's own behaviour fills in its class. Obj is the owner, held
// weakly so that a component never keeps its object alive.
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

class TAppCollider : public TAppComponent {
    EG_REFLECT(TAppCollider)
    // A copy belongs to nobody until its new owner takes it.
    virtual Ref<TAppCollider> Copy() const;
    virtual int Update(TGameObject&) { return 0; }
    // Whether the point lies in the shape placed at the world position, rotation and scale.
    virtual int isPointInShape(float, float, float, float, float, float, float) { return 0; }
    virtual int ScaleObject(float, float) { return 0; }
};

class TAppAnimator : public TAppComponent {
    EG_REFLECT(TAppAnimator)
    virtual Ref<TAppAnimator> Copy() const;
    virtual int Update() { return 0; }
    virtual int isAnimatingNow() { return 0; }
    virtual int ScaleObject(float, float) { return 0; }
};

class TAppAdvAnimator : public TAppComponent {
    EG_REFLECT(TAppAdvAnimator)
    virtual Ref<TAppAdvAnimator> Copy() const;
    virtual int Update() { return 0; }
    virtual int isAnimatingNow() { return 0; }
};

class TAppViewPort : public TAppComponent {
    EG_REFLECT(TAppViewPort)
    virtual Ref<TAppViewPort> Copy() const;
    virtual int OpenViewPort() { return 0; }
    virtual int CloseViewPort() { return 0; }
};

class TAppLuaScript : public TAppComponent {
    EG_REFLECT(TAppLuaScript)
    virtual Ref<TAppLuaScript> Copy() const;
    virtual int Update() { return 0; }
};

class TAppTrigger : public TAppComponent {
    EG_REFLECT(TAppTrigger)
    virtual Ref<TAppTrigger> Copy() const;
    // Non-zero once the trigger has finished.
    virtual int Update() { return 0; }
};

void RegisterComponentClasses();

}  // namespace eg

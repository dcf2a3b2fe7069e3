#pragma once
// TEmitter: the base of every emitter, a game object in a screen's tree. It owns a particle pool
// (built when the object starts), the list of images handed out to new particles, the emission
// shape and an optional object its particles follow (the locked object). Its update step hands
// the pool its lock object; its draw step runs the pool. It emits nothing itself.
#include <vector>

#include "engine/assets/image.h"
#include "engine/particles/emitt_shape.h"
#include "engine/particles/particle_package.h"
#include "engine/scene/gameobject.h"

namespace eg {

class TBlockFile;

class TEmitter : public TGameObject {
    EG_REFLECT(TEmitter)
    TEmitter() = default;
    // A pool size read from data beyond this is cut (with a warning) rather than exhausting memory.
    static constexpr int kMaxPoolSize = 100000;

    Ref<TParticlePackage> Package = New<TParticlePackage>();
    int Counter = 2000;  // pool size, used when the emitter starts
    // The object the particles follow; it belongs to the scene tree (often this emitter's own
    // parent), so the emitter holds it weakly.
    WeakRef<TGameObject> LockedObject;
    int LockedObjectId = 0;  // as read from the block file
    std::vector<Ref<TAppImage>> Images;
    Ref<TEmittShape> EmittShape = New<TEmittShape>();

    Ref<TGameObject> GetLockedObject() const { return LockedObject.lock(); }

    // Clean-up of the kinds, run last when the emitter is freed.
    virtual int FreeEmitter() { return 0; }
    virtual int CopyEmitterData(TEmitter& target);
    virtual int ClearParticles();
    // Active particles (not the pool size).
    virtual int GetCounter();
    // The prototype from which the pool makes its particles.
    virtual Ref<TParticle> GetParticleInstance();
    // One of Images at random; none when there is none.
    virtual Ref<TAppImage> GetParticleImage();
    virtual int RemoveImageIndex(int index);
    virtual int RemoveImage(const Ref<TAppImage>& image);
    // Run right after the pool has been made.
    virtual int OnStartEmitter() { return 0; }
    virtual int SetLockObject(const Ref<TGameObject>& object);
    virtual int SaveEmitterData(const Ref<TBlockFile>& bf);
    virtual int SaveEmitterClass(const Ref<TBlockFile>&) { return 0; }
    virtual int LoadEmitterData(const Ref<TBlockFile>& bf);
    virtual int LoadEmitterClass(const Ref<TBlockFile>&) { return 0; }
    // The locked object from LockedObjectId among the emitter's descendants.
    virtual int OnFinishLoading();

    int DrawType() override;
    int UpdateType() override;
    int OnFree() override;
    int OnStart() override;
    int SaveOwn(const Ref<TBlockFile>& bf) override;
    int LoadOwn(const Ref<TBlockFile>& bf) override;
};

void RegisterEmitterClass();

}  // namespace eg

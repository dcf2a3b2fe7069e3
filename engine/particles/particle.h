#pragma once
// TParticle: the base of every particle kind. It holds position, look (alpha, scale, rotation,
// colour, blend, image), the lock switch and the progress of its start delay and of its life, and
// draws itself with these values. Particles live in the fixed pool of their emitter
// (TParticlePackage) and are never made or destroyed while the emitter runs.
#include "engine/assets/image.h"
#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TGameObject;
class TParticlePackage;

// Where and how a particle is drawn this frame, its lock object and pool applied.
struct ParticlePlacement {
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float alpha = 1;
};

class TParticle : public Object {
    EG_REFLECT(TParticle)
    TParticle() = default;
    ~TParticle() override = default;

    // The pool the particle belongs to; the pool owns the particle, so this is a plain back-link.
    TParticlePackage* Package = nullptr;
    float x = 0, y = 0;  // for a locked particle the offset from the lock object's position
    float Alpha = 1;
    float ScaleX = 1, ScaleY = 1;
    float Rotation = 0;
    int Red = 255, Green = 255, Blue = 255;
    int Blend = 3;
    Ref<TAppImage> Img;  // none draws a 1 × 1 rectangle
    int isLocked = 0;
    int LifeTime = 0;   // ms
    int DelayTime = 0;  // ms; 0 means none
    float WaitPer = 0;
    float LifePer = 0;

    // A new particle of the receiver's own kind (the pool's prototype makes its particles so).
    virtual Ref<TParticle> MakeNewInstance();
    virtual int Free();
    // Draws the particle alone. Its pool draws its particles in batches instead, with the same
    // picture (TParticlePackage::Draw), and calls this only for what a batch cannot draw.
    virtual int Draw();
    // With the lock in force (locked and the pool has a lock object) the position is offset by the
    // lock object's, the scale and alpha multiplied by its; otherwise the pool's alpha applies.
    ParticlePlacement Placement() const;
    // As Placement, with the pool's lock object given (null: none).
    ParticlePlacement PlacementUnder(const TGameObject* lock) const;
    // The blend Draw draws with: one the drawing layer does not know is drawn as alpha.
    int DrawnBlend() const { return Blend >= 1 && Blend <= 5 ? Blend : 3; }
    virtual int UpdateLife();
    // One frame: 1 when the particle is to be drawn, 0 while it waits out its start delay.
    virtual int Update();
    virtual int OnUpdate() { return 0; }
    // Gives the particle back to its pool.
    virtual int Destroy();
    // Restores life, delay, colour, scale, rotation and alpha, then OnReset.
    virtual int Reset();
    virtual int OnReset() { return 0; }
    // Puts the particle at a point of its life (the pre-emission at an emitter's start).
    virtual int SetLife(float life, int lifeTime);

private:
    friend class TParticlePackage;
    // The pool's lists are linked through the particles themselves, so that handing out and giving
    // back never allocate nor search.
    TParticle* prev_ = nullptr;
    TParticle* next_ = nullptr;
    int list_ = 0;  // which of the pool's lists holds the particle (TParticlePackage::ListId)
};

void RegisterParticleClass();

}  // namespace eg

/*
 * Steps and draws one particle. The pool calls Update on each draw pass: it runs the start delay
 * first, then the life, and its result tells the pool whether to draw. Placement combines the
 * particle's values with those of the lock object or the pool. Destroy hands the particle back to
 * the pool, which calls Reset when it gives the particle out again.
 */
#include "engine/particles/particle.h"

#include "engine/assets/image_functions.h"
#include "engine/services/timers.h"
#include "engine/particles/particle_package.h"
#include "engine/scene/gameobject.h"
#include "platform/gfx/gfx.h"

namespace eg {

Ref<TParticle> TParticle::MakeNewInstance() { return New<TParticle>(); }

int TParticle::Free() {
    Img.reset();
    Package = nullptr;
    return 0;
}

int TParticle::Update() {
    // A negative time from data counts as none, so no particle waits or lives for ever.
    if (DelayTime < 0) DelayTime = 0;
    if (DelayTime != 0) {
        WaitPer = AppUpdateTimePer(WaitPer, 1.0f, DelayTime);
        if (WaitPer < 0.0f) WaitPer = 0.0f;
        // The update that ends the wait still returns 0, so life begins to run on the next one.
        if (WaitPer >= 1.0f) {
            WaitPer = 1.0f;
            DelayTime = 0;
        }
        return 0;
    }
    UpdateLife();
    OnUpdate();
    return 1;
}

int TParticle::UpdateLife() {
    // An ended particle shows its last state once more, then goes back to the pool.
    if (LifePer == 1.0f) Destroy();
    LifePer = AppUpdateTimePer(LifePer, 1.0f, LifeTime > 0 ? LifeTime : 0);
    if (LifePer < 0.0f) LifePer = 0.0f;
    // An ended life is recognised by LifePer being exactly 1, so an overshoot such as 1.02 must be
    // cut to it.
    if (LifePer > 1.0f) LifePer = 1.0f;
    return 0;
}

ParticlePlacement TParticle::Placement() const {
    Ref<TGameObject> lock = isLocked == 1 && Package ? Package->GetLockObject() : nullptr;
    return PlacementUnder(lock.get());
}

ParticlePlacement TParticle::PlacementUnder(const TGameObject* lock) const {
    ParticlePlacement pl{x, y, ScaleX, ScaleY, Alpha};
    if (isLocked == 1 && lock) {
        pl.scaleX *= lock->ScaleX;
        pl.scaleY *= lock->ScaleY;
        pl.alpha *= lock->Alpha;
        // The offset is added unscaled: x 5 under a lock object at x 100 with scale 2 gives 105.
        pl.x += lock->x;
        pl.y += lock->y;
    } else if (Package) {
        pl.alpha *= Package->Alpha;
    }
    return pl;
}

int TParticle::Draw() {
    const ParticlePlacement pl = Placement();
    SetBlend(DrawnBlend());
    SetAlpha(pl.alpha);
    SetRotation(Rotation);
    SetScale(pl.scaleX, pl.scaleY);
    SetColor(Red, Green, Blue);
    if (Img)
        DrawAppImage(Img, pl.x, pl.y, 0, 0);
    else
        DrawRect(pl.x, pl.y, 1, 1);
    return 0;
}

int TParticle::Destroy() {
    if (Package) Package->DestroyParticle(this);
    return 0;
}

int TParticle::Reset() {
    // Position, image, blend, lock switch and LifeTime are not touched here, so they keep the
    // values of the last use until set anew. A start delay must be set after this call.
    LifePer = 0;
    DelayTime = 0;
    WaitPer = 0;
    Red = Green = Blue = 255;
    ScaleX = ScaleY = 1;
    Rotation = 0;
    Alpha = 1;
    return OnReset();
}

int TParticle::SetLife(float life, int) {
    // A life of 1 makes the next UpdateLife give the particle back.
    LifePer = life;
    return 0;
}

void RegisterParticleClass() {
    ClassInfo& c = RegisterClassOf<TParticle>("TParticle", "");
    EG_FIELD(c, TParticle, x);
    EG_FIELD(c, TParticle, y);
    EG_FIELD(c, TParticle, Alpha);
    EG_FIELD(c, TParticle, ScaleX);
    EG_FIELD(c, TParticle, ScaleY);
    EG_FIELD(c, TParticle, Rotation);
    EG_FIELD(c, TParticle, Red);
    EG_FIELD(c, TParticle, Green);
    EG_FIELD(c, TParticle, Blue);
    EG_FIELD(c, TParticle, Blend);
    EG_FIELD(c, TParticle, Img);
    EG_FIELD(c, TParticle, isLocked);
    EG_FIELD(c, TParticle, LifeTime);
    EG_FIELD(c, TParticle, DelayTime);
    EG_FIELD(c, TParticle, WaitPer);
    EG_FIELD(c, TParticle, LifePer);
}

}  // namespace eg

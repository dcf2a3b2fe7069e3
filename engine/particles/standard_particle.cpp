/*
 * Moves particles by velocity, gravity and acceleration. CreateStandardParticle sets up a pooled
 * particle and calls Accelerate, which turns Acc and its angle into a fixed vector; each frame
 * OnUpdate moves first, then changes the velocity, then updates the look. SetLife repeats the same
 * movement steps to bring a particle forward in its life. Directions are looked up in Cosinus and
 * Sinus, so they pass through NormaliseTableAngle first.
 */
#include "engine/particles/standard_particle.h"

#include "engine/base/clock.h"
#include "engine/particles/particle_package.h"
#include "engine/particles/particles.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {
// 36000 steps, that is 600 seconds at the 60 steps a second used by SetLife.
constexpr int kMaxLifeSteps = 60 * 600;
}  // namespace

// Keeps the index inside the 361-entry tables: 450 becomes 90, 720 becomes 360, -90 becomes 270
// and -360 becomes 0. The second remainder is needed because % keeps the sign of a negative angle.
int NormaliseTableAngle(int a) {
    if (a >= 0 && a <= 360) return a;
    if (a > 360) return a % 360 == 0 ? 360 : a % 360;
    return (a % 360 + 360) % 360;
}

Ref<TParticle> TStandardParticle::MakeNewInstance() { return New<TStandardParticle>(); }

int TStandardParticle::OnReset() {
    Transform.reset();
    Gradient.reset();
    Force = 0;
    ForceAngle = 0;
    Acc = 0;
    AccAngle = 0;
    return 0;
}

// Stores the push as a vector so that UpdateAcc needs no lookup. It must run again after Acc or
// AccAngle changes, or the old push goes on.
int TStandardParticle::Accelerate() {
    const size_t a = static_cast<size_t>(NormaliseTableAngle(AccAngle));
    AccX = Cosinus[a] * Acc;
    AccY = Sinus[a] * Acc;
    return 0;
}

// The position moves with the velocity from before this frame's pull, so a pull first shows in the
// position one step later.
int TStandardParticle::UpdateMove() {
    x += vx * baseState.delta;
    y += vy * baseState.delta;
    // The pull is per frame and not scaled by delta, unlike the position and acceleration steps.
    if (Force != 0.0f) {
        const size_t a = static_cast<size_t>(NormaliseTableAngle(ForceAngle));
        vx += Force * Cosinus[a];
        vy += Force * Sinus[a];
    }
    return 0;
}

int TStandardParticle::UpdateAcc() {
    if (Acc != 0.0f) {
        vx += AccX * baseState.delta;
        vy += AccY * baseState.delta;
    }
    return 0;
}

int TStandardParticle::OnUpdate() {
    UpdateMove();
    UpdateAcc();
    UpdateRGB();
    UpdateTransform();
    return 0;
}

// Steps on from the present position and velocity, so it suits a particle that has just been set
// up; a second call would add to the first.
int TStandardParticle::SetLife(float life, int lifeTime) {
    // A life of 2000 ms at progress 0.5 gives n = 2 * 0.5 * 60 = 60.
    int n = SaturatingInt(static_cast<float>(lifeTime) / 1000.0f * life * 60.0f);
    // A life from data may be absurdly long; ten minutes of frames is more than any effect shows.
    if (n > kMaxLifeSteps) n = kMaxLifeSteps;
    for (int i = 0; i <= n; ++i) {
        UpdateMove();
        UpdateAcc();
    }
    LifePer = life;
    return 0;
}

Ref<TStandardParticle> CreateStandardParticle(TParticlePackage& package, const Ref<TAppImage>& image, int x, int y,
                                              float vx, float vy, int delay, int life, int blend, float force,
                                              int forceAngle, const Ref<TTransform>& transform,
                                              const Ref<TGradient>& gradient, float acc, int accAngle, int isLocked) {
    Ref<TParticle> taken = package.GetEmptyParticle(blend);
    if (!taken) return nullptr;
    auto p = Cast<TStandardParticle>(taken);
    if (!p) {
        // A pool of another kind: the particle goes straight back.
        taken->Destroy();
        return nullptr;
    }
    p->isLocked = isLocked;
    p->Img = image;
    p->x = static_cast<float>(x);
    p->y = static_cast<float>(y);
    p->vx = vx;
    p->vy = vy;
    p->Blend = blend;
    p->Transform = transform;
    p->Gradient = gradient;
    p->Acc = acc;
    p->AccAngle = NormaliseTableAngle(accAngle);
    p->Force = force;
    p->ForceAngle = NormaliseTableAngle(forceAngle);
    p->DelayTime = delay;
    p->LifeTime = life;
    // Comes after Acc and AccAngle are set, because it computes AccX and AccY from them.
    p->Accelerate();
    return p;
}

void RegisterStandardParticleClass() {
    ClassInfo& c = RegisterClassOf<TStandardParticle>("TStandardParticle", "TTransGradParticle");
    EG_FIELD(c, TStandardParticle, StartVX);
    EG_FIELD(c, TStandardParticle, StartVY);
    EG_FIELD(c, TStandardParticle, vx);
    EG_FIELD(c, TStandardParticle, vy);
    EG_FIELD(c, TStandardParticle, Force);
    EG_FIELD(c, TStandardParticle, ForceAngle);
    EG_FIELD(c, TStandardParticle, Acc);
    EG_FIELD(c, TStandardParticle, AccAngle);
    EG_FIELD(c, TStandardParticle, AccX);
    EG_FIELD(c, TStandardParticle, AccY);
}

}  // namespace eg

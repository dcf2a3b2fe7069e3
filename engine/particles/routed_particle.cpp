/*
 * Places a particle on its track anew each frame and builds such particles from the pool.
 * CreateRoutedParticle fills in the start point, route and look; OnUpdate then derives the
 * position from LifePer before colour and transform are updated.
 */
#include "engine/particles/routed_particle.h"

#include "engine/particles/particle_package.h"
#include "engine/particles/particles_state.h"

namespace eg {

Ref<TParticle> TRoutedParticle::MakeNewInstance() { return New<TRoutedParticle>(); }

// Drops the shared route, transform and gradient, so a particle waiting in the pool does not keep
// them alive.
int TRoutedParticle::OnReset() {
    Transform.reset();
    Gradient.reset();
    Route.reset();
    StartRot = 0;
    StartScaleX = StartScaleY = 1;
    StartX = StartY = 0;
    return 0;
}

// The position is set from the start point, never added to the last one, so no error builds up.
// With StartX 100 and a track point of 20 at the present life, x is 120.
int TRoutedParticle::UpdateMove() {
    x = StartX;
    y = StartY;
    if (Route && !Route->dim.empty()) {
        TDim& d = *particlesState.RoutedParticleDim;
        // Writes into a scratch point shared by the routed particles, so d must be read before
        // another one samples its route.
        Route->PutDim(particlesState.RoutedParticleDim, LifePer);
        x += d.x;
        y += d.y;
    }
    return 0;
}

int TRoutedParticle::OnUpdate() {
    UpdateMove();
    UpdateRGB();
    UpdateTransform();
    return 0;
}

Ref<TRoutedParticle> CreateRoutedParticle(float originX, float originY, TParticlePackage& package,
                                          const Ref<TAppImage>& image, int x, int y, int delay, int life, int blend,
                                          const Ref<TTrack>& route, const Ref<TTransform>& transform,
                                          const Ref<TGradient>& gradient, int isLocked) {
    Ref<TParticle> taken = package.GetEmptyParticle(blend);
    if (!taken) return nullptr;
    auto p = Cast<TRoutedParticle>(taken);
    // A particle of another class cannot be set up here, so Destroy gives it up rather than
    // leaving it taken.
    if (!p) {
        taken->Destroy();
        return nullptr;
    }
    p->Img = image;
    // Unlocked, origin 100 and x 5 start at 105; locked, the start stays 5 and the origin is left
    // out.
    if (isLocked == 0) {
        p->StartX = originX + static_cast<float>(x);
        p->StartY = originY + static_cast<float>(y);
    } else {
        p->StartX = static_cast<float>(x);
        p->StartY = static_cast<float>(y);
    }
    p->Route = route;
    p->Gradient = gradient;
    p->Transform = transform;
    p->DelayTime = delay;
    p->LifeTime = life;
    p->Blend = blend;
    p->isLocked = isLocked;
    return p;
}

void RegisterRoutedParticleClass() {
    ClassInfo& c = RegisterClassOf<TRoutedParticle>("TRoutedParticle", "TTransGradParticle");
    EG_FIELD(c, TRoutedParticle, Route);
    EG_FIELD(c, TRoutedParticle, StartRot);
    EG_FIELD(c, TRoutedParticle, StartScaleX);
    EG_FIELD(c, TRoutedParticle, StartScaleY);
    EG_FIELD(c, TRoutedParticle, StartX);
    EG_FIELD(c, TRoutedParticle, StartY);
}

}  // namespace eg

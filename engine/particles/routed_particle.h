#pragma once
// TRoutedParticle: a particle that follows a track: every frame it stands at its start point plus
// the track's point at its life progress, while its look follows its transform and gradient.
#include "engine/particles/transgrad_particle.h"
#include "engine/values/track.h"

namespace eg {

class TParticlePackage;

class TRoutedParticle : public TTransGradParticle {
    EG_REFLECT(TRoutedParticle)
    Ref<TTrack> Route;  // the emitter's, shared
    float StartRot = 0;
    float StartScaleX = 0, StartScaleY = 0;
    float StartX = 0, StartY = 0;

    Ref<TParticle> MakeNewInstance() override;
    int OnUpdate() override;
    int OnReset() override;
    virtual int UpdateMove();
};

// Takes a free particle of the blend's list from the pool and sets it up; none when the pool is
// exhausted. An unlocked particle starts at origin + (x, y), a locked one at (x, y) from the lock
// object.
Ref<TRoutedParticle> CreateRoutedParticle(float originX, float originY, TParticlePackage& package,
                                          const Ref<TAppImage>& image, int x, int y, int delay, int life, int blend,
                                          const Ref<TTrack>& route, const Ref<TTransform>& transform,
                                          const Ref<TGradient>& gradient, int isLocked);

void RegisterRoutedParticleClass();

}  // namespace eg

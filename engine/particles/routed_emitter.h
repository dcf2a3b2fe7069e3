#pragma once
// TRoutedEmitter (type 11): sends each particle along one of its routes (tracks), picked at
// random: the particle starts at a random point of the shape and stands, every frame, at that
// point plus the route's position at its life progress. Each route is saved as a "Track" entry.
#include <string>
#include <vector>

#include "engine/particles/routed_particle.h"
#include "engine/particles/transgrad_emitter.h"
#include "engine/values/track.h"

namespace eg {

class TRoutedEmitter : public TTransGradEmitter {
    EG_REFLECT(TRoutedEmitter)
    static constexpr int kType = 11;

    // Finished as every game object is, so a new emitter is named after its class.
    TRoutedEmitter();

    int IsLocked = 0;  // kept for the saved layout; locking follows LockedObject
    std::vector<Ref<TTrack>> Routes;

    virtual int CopyRoutedEmitterData(TRoutedEmitter& other);
    virtual int SaveRoutedEmitterData(const Ref<TBlockFile>& bf);
    virtual int LoadRoutedEmitterData(const Ref<TBlockFile>& bf);
    virtual int AddRoute(const Ref<TTrack>& track);
    virtual int RemoveRoute(const Ref<TTrack>& track);
    virtual std::string GetClassString() { return "RoutedEmitter"; }

    int FreeEmitter() override;
    Ref<TParticle> GetParticleInstance() override;
    Ref<TGameObject> Instantiate() override;
    int CopyOwn(const Ref<TGameObject>& other) override;
    int SaveEmitterClass(const Ref<TBlockFile>& bf) override;
    int LoadEmitterClass(const Ref<TBlockFile>& bf) override;
    // None, without drawing a number, while there is no route; none too for a route without keys.
    Ref<TParticle> EmitParticle(int delay) override;
    int GetType() override { return kType; }
};

Ref<TRoutedEmitter> CreateRoutedEmitter();

void RegisterRoutedEmitterClass();

}  // namespace eg

#pragma once
// TParticleSystemEmitter (type 12): an emitter whose particles are launched by code
// (CreateSysParticleStandard, CreateSysParticlePre, CreateSysParticle). It emits nothing itself; it
// owns a pool of two-point particles, hands the pool its lock object and draws it.
#include <string>

#include "engine/particles/emitter.h"

namespace eg {

class TParticleSystemEmitter : public TEmitter {
    EG_REFLECT(TParticleSystemEmitter)
    static constexpr int kType = 12;

    // Finished as every game object is, so a new emitter is named after its class.
    TParticleSystemEmitter();

    Ref<TGameObject> Instantiate() override;
    Ref<TParticle> GetParticleInstance() override;
    int GetType() override { return kType; }
    virtual std::string GetClassString() { return "ParticleSystem"; }
};

Ref<TParticleSystemEmitter> CreateParticleSystemEmitter(int poolSize, const Ref<TAppObj>& parent);

void RegisterParticleSystemEmitterClass();

}  // namespace eg

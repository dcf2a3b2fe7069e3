#pragma once
// TStandardEmitter (type 10): the physics emitter. Each particle leaves a random point of the
// shape at a random angle inside a cone and a random speed, then moves under a constant pull
// (gravity) and a push of its own (acceleration). Saved as "Emission", "Gravity" and
// "Acceleration". Angles in degrees (0 is +x, 90 down), speeds in pixels per frame at 60 fps.
#include <string>

#include "engine/particles/standard_particle.h"
#include "engine/particles/transgrad_emitter.h"

namespace eg {

class TStandardEmitter : public TTransGradEmitter {
    EG_REFLECT(TStandardEmitter)
    static constexpr int kType = 10;

    // Finished as every game object is, so a new emitter is named after its class.
    TStandardEmitter();

    float EmitRotation = -90;  // centre of the cone, added to the world rotation (up)
    float EmitRotationWide = 32;
    float EmitForceStart = 0;
    float EmitForceEnd = 1;
    float Gravity = 0;  // a particle gets a tenth of it as its per-frame pull
    float GravityAngle = 0;
    float AccelerationStart = 0;
    float AccelerationEnd = 0;
    float AccelerationAngle = 45;
    float AccelerationWide = 64;

    virtual int CopyStandardEmitterData(TStandardEmitter& other);
    virtual int SaveStandardEmitterData(const Ref<TBlockFile>& bf);
    virtual int LoadStandardEmitterData(const Ref<TBlockFile>& bf);
    virtual std::string GetClassString() { return "StandardEmitter"; }

    Ref<TGameObject> Instantiate() override;
    int CopyOwn(const Ref<TGameObject>& other) override;
    int SaveEmitterClass(const Ref<TBlockFile>& bf) override;
    int LoadEmitterClass(const Ref<TBlockFile>& bf) override;
    Ref<TParticle> GetParticleInstance() override;
    Ref<TParticle> EmitParticle(int delay) override;
    int GetType() override { return kType; }
};

// A new standard emitter, finished as every game object is.
Ref<TStandardEmitter> CreateStandardEmitter();

void RegisterStandardEmitterClass();

}  // namespace eg

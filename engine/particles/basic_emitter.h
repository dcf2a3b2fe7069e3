#pragma once
// TBasicEmitter: decides when and how many particles an emitter sends out, continuously at a rate
// of particles per second or in bursts of random length and spacing; holds the particles' blend and
// life range, and can pre-fill the effect at start so that it looks as if it had been running. The
// concrete emitters make the particles in EmitParticle.
#include "engine/particles/emitter.h"
#include "engine/particles/particles_state.h"
#include "platform/os/system.h"

namespace eg {

class TBasicEmitter : public TEmitter {
    EG_REFLECT(TBasicEmitter)
    TBasicEmitter() = default;

    // Blend of the emitted particles (3 alpha, 4 light). Saved as the object's "Blend" entry, which
    // also sets the object's own blend on loading; kept apart from TAppObj::Blend in code.
    int ParticleBlend = 3;
    int isBursting = 0;
    int isEmitingFromStart = 1;
    // Continuous: particles per second; bursting: particles per burst; 0 (or less) is off.
    int EmitPerSecond = 0;
    int LifeTimeMin = 500;  // ms
    int LifeTimeMax = 750;  // ms
    int BurstWaitTime[2] = {0, 0};  // ms from one burst to the next, lower and upper bound
    int BurstTime[2] = {0, 0};      // ms of a burst, lower and upper bound
    int CurrBurstTime = 0;          // clock time at which the next burst is due
    int CurrBurstingTime = 0;       // length of the current burst
    int LastTime = 0;               // clock time after which the next continuous step happens

    virtual int SaveBasicEmitterData(const Ref<TBlockFile>& bf);
    virtual int LoadBasicEmitterData(const Ref<TBlockFile>& bf);
    virtual int CopyBasicEmitterData(TBasicEmitter& target);
    // One particle with that start delay, or none; the concrete emitters make it.
    virtual Ref<TParticle> EmitParticle(int) { return nullptr; }
    virtual int Burst();
    virtual int UpdateBurst();
    virtual int OnBurstStart() { return 0; }
    // One continuous emission step when its time has come.
    virtual int UpdateEmission();

    int UpdateType() override;
    // The pre-emission: particles at random points of their lives.
    int OnStartEmitter() override;

    // A life drawn from the range, both bounds included.
    int RandomLife() const { return Rand(LifeTimeMin, LifeTimeMax); }
};

void RegisterBasicEmitterClass();

}  // namespace eg

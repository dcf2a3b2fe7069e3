/*
 * Times the release of particles and leaves their making to the EmitParticle override. UpdateType
 * is the entry point and sends an update either to the continuous step or to the burst step; both
 * compare a stored due time with AppMilliSecs and then set the next one. OnStartEmitter fills the
 * effect in advance. The remaining functions save, load, copy and register the settings.
 */
#include "engine/particles/basic_emitter.h"

#include "engine/base/clock.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "platform/os/system.h"

namespace eg {

int TBasicEmitter::UpdateType() {
    if (Package) Package->SetLockObject(GetLockedObject());
    // A rate of 0 or less leaves before Start, so the emitter starts only once it has a positive
    // rate. This also keeps the division in UpdateEmission from meeting zero.
    if (EmitPerSecond <= 0) return 0;
    if (!isStarted) Start();
    if (isBursting != 0) return UpdateBurst();
    return UpdateEmission();
}

int TBasicEmitter::UpdateEmission() {
    if (AppMilliSecs() <= LastTime) return 0;
    // Milliseconds between steps: 50 per second gives 20, so one particle is sent and the next
    // step is due 20 ms later. 100 per second gives 10, and the branch below sends (1 - 10/16) *
    // 16 = 6 particles in one step.
    const float iv = 1000.0f / static_cast<float>(EmitPerSecond);
    if (iv >= 16.0f) {
        EmitParticle(0);
    } else {
        // Shorter than a frame: several particles in this step, at most 15.
        int n = static_cast<int>((1.0f - iv / 16.0f) * 16.0f);
        // Just under 16 ms the formula truncates to 0, as with 63 per second, so at least one
        // particle is sent.
        if (n < 1) n = 1;
        for (int i = 0; i < n; ++i) EmitParticle(0);
    }
    // Counted from now rather than from the old due time, so a long pause is not made up for by
    // extra steps. Above 1000 per second the interval truncates to 0 and the next step waits only
    // for the clock to advance.
    LastTime = AppMilliSecs() + static_cast<int>(iv);
    return 0;
}

int TBasicEmitter::UpdateBurst() {
    int now = AppMilliSecs();
    if (now < CurrBurstTime) return 0;
    // The wait runs from the start of this burst to the start of the next, not from its end, so
    // bursts can overlap when BurstTime exceeds BurstWaitTime.
    CurrBurstTime = now + Rand(BurstWaitTime[0], BurstWaitTime[1]);
    // Has to be drawn before Burst, which spreads its delays over this length.
    CurrBurstingTime = Rand(BurstTime[0], BurstTime[1]);
    Burst();
    return OnBurstStart();
}

int TBasicEmitter::Burst() {
    // The first particle of a burst waits longest and the last not at all, so the burst spreads
    // over its length.
    const float count = static_cast<float>(EmitPerSecond);
    // The whole burst is emitted in this one call and only the delays differ: 4 particles over
    // 1000 ms get 750, 500, 250 and 0.
    for (int i = 1; i <= EmitPerSecond; ++i) {
        float delay = (1.0f - static_cast<float>(i) / count) * static_cast<float>(CurrBurstingTime);
        // Nothing frees a particle meanwhile: once the pool is exhausted the rest would emit none.
        if (!EmitParticle(SaturatingInt(delay))) break;
    }
    return 0;
}

int TBasicEmitter::OnStartEmitter() {
    if (isEmitingFromStart == 0 || EmitPerSecond <= 0) return 0;
    // Whole seconds of the longest life, at least one: 2500 ms at 10 per second gives 2 * 10 = 20
    // particles. The same count is used for a bursting emitter.
    int k = LifeTimeMax / 1000;
    if (k < 1) k = 1;
    // Multiplied in 64 bits, since a large rate and a long life together could overflow an int.
    const long long total = static_cast<long long>(EmitPerSecond) * k;
    for (long long i = 0; i < total; ++i) {
        Ref<TParticle> p = EmitParticle(0);
        // Nothing frees a particle meanwhile: once the pool is exhausted the rest would emit none.
        if (!p) break;
        p->SetLife(static_cast<float>(Rnd(0, 1)), LifeTimeMax);
    }
    return 0;
}

int TBasicEmitter::SaveBasicEmitterData(const Ref<TBlockFile>& bf) {
    AddIntToBlock(bf, "Blend", ParticleBlend, 0);
    AddIntToBlock(bf, "isBursting", isBursting, 0);
    AddIntToBlock(bf, "isEmitingFromStart", isEmitingFromStart, 0);
    AddIntToBlock(bf, "EmitPerSecond", EmitPerSecond, 0);
    AddIntToBlock(bf, "LifeTIme", LifeTimeMin, 0);
    AddIntToBlock(bf, "LifeTIme", LifeTimeMax, 1);
    // A pair shares one entry name, with the lower bound at index 0 and the upper at index 1;
    // LoadBasicEmitterData reads this pair by the same indexes.
    AddIntToBlock(bf, "BurstWaitTime", BurstWaitTime[0], 0);
    AddIntToBlock(bf, "BurstWaitTime", BurstWaitTime[1], 1);
    AddIntToBlock(bf, "BurstTime", BurstTime[0], 0);
    AddIntToBlock(bf, "BurstTime", BurstTime[1], 1);
    AddIntToBlock(bf, "CurrBurstTime", CurrBurstTime, 0);
    AddIntToBlock(bf, "CurrBurstingTime", CurrBurstingTime, 0);
    return 0;
}

int TBasicEmitter::LoadBasicEmitterData(const Ref<TBlockFile>& bf) {
    ParticleBlend = GetBFInt(bf, "Blend", 0);
    isBursting = GetBFInt(bf, "isBursting", 0);
    isEmitingFromStart = GetBFInt(bf, "isEmitingFromStart", 0);
    EmitPerSecond = GetBFInt(bf, "EmitPerSecond", 0);
    LifeTimeMin = GetBFInt(bf, "LifeTime", 0);
    LifeTimeMax = GetBFInt(bf, "LifeTime", 1);
    BurstWaitTime[0] = GetBFInt(bf, "BurstWaitTime", 0);
    BurstWaitTime[1] = GetBFInt(bf, "BurstWaitTime", 1);
    BurstTime[0] = GetBFInt(bf, "BurstTime", 0);
    BurstTime[1] = GetBFInt(bf, "BurstTime", 1);
    // An absolute clock value, which UpdateBurst compares with AppMilliSecs as it stands.
    CurrBurstTime = GetBFInt(bf, "CurrBurstTime", 0);
    CurrBurstingTime = GetBFInt(bf, "CurrBurstingTime", 0);
    return 0;
}

// Copies the settings but not CurrBurstTime, CurrBurstingTime or LastTime, so the target keeps its
// own schedule.
int TBasicEmitter::CopyBasicEmitterData(TBasicEmitter& target) {
    target.EmitPerSecond = EmitPerSecond;
    target.BurstTime[0] = BurstTime[0];
    target.BurstTime[1] = BurstTime[1];
    target.BurstWaitTime[0] = BurstWaitTime[0];
    target.BurstWaitTime[1] = BurstWaitTime[1];
    target.isBursting = isBursting;
    target.isEmitingFromStart = isEmitingFromStart;
    target.Counter = Counter;
    target.LifeTimeMin = LifeTimeMin;
    target.LifeTimeMax = LifeTimeMax;
    target.ParticleBlend = ParticleBlend;
    target.Images = Images;
    return 0;
}

// The arrays BurstWaitTime and BurstTime are not among the registered fields.
void RegisterBasicEmitterClass() {
    ClassInfo& c = RegisterClassOf<TBasicEmitter>("TBasicEmitter", "TEmitter");
    EG_FIELD(c, TBasicEmitter, ParticleBlend);
    EG_FIELD(c, TBasicEmitter, isBursting);
    EG_FIELD(c, TBasicEmitter, isEmitingFromStart);
    EG_FIELD(c, TBasicEmitter, EmitPerSecond);
    EG_FIELD(c, TBasicEmitter, LifeTimeMin);
    EG_FIELD(c, TBasicEmitter, LifeTimeMax);
    EG_FIELD(c, TBasicEmitter, CurrBurstTime);
    EG_FIELD(c, TBasicEmitter, CurrBurstingTime);
    EG_FIELD(c, TBasicEmitter, LastTime);
}

}  // namespace eg

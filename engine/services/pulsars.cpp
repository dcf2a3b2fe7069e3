/*
 * Moves a value p toward an end dp and picks a new end on arrival. TPulsar and TTimePulsar differ
 * only in how the step is found, from a speed or from a duration. TAdvTimePulsar instead runs a
 * state machine in which p is the visible value in two phases and a hidden clock in the other two.
 * The steps depend on baseState.delta, so a pulsar advances only when its Update is called.
 */
#include "engine/services/pulsars.h"

#include "engine/base/clock.h"
#include "engine/services/timers.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {
float OtherEnd(float end) { return end == 0.0f ? 1.0f : 0.0f; }
}  // namespace

const ClassInfo* TPulsar::GetClass() const { return FindClass("TPulsar"); }
const ClassInfo* TTimePulsar::GetClass() const { return FindClass("TTimePulsar"); }
const ClassInfo* TAdvTimePulsar::GetClass() const { return FindClass("TAdvTimePulsar"); }

// The step is clamped to dp, which makes the equality test below reliable: p = 0.95 with a step of
// 0.1 stops at 1, returns 1 and turns toward 0 for the next call.
float TPulsar::Update() {
    if (p < dp) {
        p += speed * baseState.delta;
        if (p > dp) p = dp;
    }
    if (p > dp) {
        p -= speed * baseState.delta;
        if (p < dp) p = dp;
    }
    if (p == dp) dp = OtherEnd(dp);
    return p;
}

// Picks the position and the direction separately, so pulsars made together do not swing in step.
int TPulsar::Randomize() {
    p = RndF();
    dp = 1.0f;
    if (Rand(0, 1) == 1) dp = 0.0f;
    return 0;
}

// The helper also stops exactly on dp; a Time of 0 jumps there, so the value flips between the
// ends at each call.
float TTimePulsar::Update() {
    p = AppUpdateTimePer(p, dp, Time);
    if (p == dp) dp = OtherEnd(dp);
    return p;
}

int TAdvTimePulsar::UpdatePer(int ms) {
    p = AppUpdateTimePer(p, dp, ms);
    if (p < 0.0f) p = 0.0f;
    if (p > 1.0f) p = 1.0f;
    return 0;
}

// On reaching the top, p goes back to 0 to serve as the clock of the next phase, while the caller
// is given 1.
float TAdvTimePulsar::Update_Raise() {
    dp = 1.0f;
    UpdatePer(Time[0]);
    if (p == 1.0f) {
        State = 1;
        p = 0.0f;
        return 1.0f;
    }
    return p;
}

// p runs from 0 to 1 unseen and the result stays 1. The phase ends with p = 1 and dp = 0, where
// the fall has to begin.
float TAdvTimePulsar::Update_Show() {
    UpdatePer(Time[1]);
    if (p == 1.0f) {
        State = 2;
        p = 1.0f;
        dp = 0.0f;
    }
    return 1.0f;
}

float TAdvTimePulsar::Update_LieDown() {
    UpdatePer(Time[2]);
    if (p == 0.0f) {
        State = 3;
        dp = 1.0f;
    }
    return p;
}

// Again p is only a clock, and the result stays 0 until State returns to the rise.
float TAdvTimePulsar::Update_Hide() {
    UpdatePer(Time[3]);
    if (p == 1.0f) {
        State = 0;
        p = 0.0f;
        dp = 1.0f;
    }
    return 0.0f;
}

float TAdvTimePulsar::Update() {
    switch (State) {
        case 0: return Update_Raise();
        case 1: return Update_Show();
        case 2: return Update_LieDown();
        case 3: return Update_Hide();
        default: return 0.0f;
    }
}

Ref<TPulsar> CreateAppPulsar(float speed, int start) {
    auto pulsar = New<TPulsar>();
    pulsar->speed = speed;
    pulsar->p = start == -1 ? static_cast<float>(Rand(0, 1)) : static_cast<float>(start);
    pulsar->dp = pulsar->p == 0.0f ? 1.0f : 0.0f;
    return pulsar;
}

Ref<TTimePulsar> CreateAppTimePulsar(int ms) {
    auto pulsar = New<TTimePulsar>();
    pulsar->p = static_cast<float>(Rand(0, 1));
    pulsar->dp = pulsar->p == 0.0f ? 1.0f : 0.0f;
    pulsar->Time = ms;
    return pulsar;
}

Ref<TAdvTimePulsar> CreateAppAdvTimePulsar(int rise, int stayUp, int fall, int stayDown) {
    auto pulsar = New<TAdvTimePulsar>();
    // All four entries are needed: the phases index them by position without a check.
    pulsar->Time = {rise, stayUp, fall, stayDown};
    pulsar->p = 0.0f;
    pulsar->dp = 1.0f;
    pulsar->State = 0;
    return pulsar;
}

void RegisterPulsarClasses() {
    ClassInfo& pulsar = RegisterClassOf<TPulsar>("TPulsar", "");
    EG_FIELD(pulsar, TPulsar, p);
    EG_FIELD(pulsar, TPulsar, dp);
    EG_FIELD(pulsar, TPulsar, speed);
    EG_METHOD(pulsar, TPulsar, Update);
    EG_METHOD(pulsar, TPulsar, Randomize);

    ClassInfo& timePulsar = RegisterClassOf<TTimePulsar>("TTimePulsar", "TPulsar");
    // The derived classes name TPulsar as their base and list only the fields they add.
    EG_FIELD(timePulsar, TTimePulsar, Time);

    ClassInfo& advTimePulsar = RegisterClassOf<TAdvTimePulsar>("TAdvTimePulsar", "TPulsar");
    EG_FIELD(advTimePulsar, TAdvTimePulsar, State);
    EG_FIELD(advTimePulsar, TAdvTimePulsar, Time);
}

}  // namespace eg

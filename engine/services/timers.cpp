/*
 * Measures progress as a fraction Per from 0 to 1, in two ways. TAppPerTimer compares the
 * millisecond clock with its StartTime, so it is right however seldom Count is called. The frame
 * timers add a step scaled by baseState.delta at each call, so they advance only when called.
 * TAppPerPartition then splits such a fraction into consecutive parts and tells which one is
 * running and how far it has come.
 */
#include "engine/services/timers.h"

#include <cmath>

#include "engine/base/clock.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

// Moves per toward target without passing it: 0.9 toward 1 with a step of 0.2 gives exactly 1, so
// callers may test for arrival with "==". A negative d stands for "use the frame's delta".
float AppUpdatePer(float per, float target, float step, float d) {
    float s = d >= 0.0f ? step * d : step * baseState.delta;
    if (per < target) {
        per += s;
        if (per > target) per = target;
    } else if (per > target) {
        per -= s;
        if (per < target) per = target;
    }
    return per;
}

// The step per frame that covers 0 to 1 in ms: 500 ms at 60 frames a second is 30 frames, so 1/30.
// A duration of 0 would divide by zero; AppUpdateTimePer handles it before calling here.
float AppTimeToPerStep(int ms, float fps) { return 1.0f / (fps * (static_cast<float>(ms) / 1000.0f)); }

float AppUpdateTimePer(float per, float target, int ms) {
    // No time to take: the step would be infinite (and not a number at a delta of 0).
    if (ms == 0) return target;
    // The step is worked out for 60 frames a second, and the -1 lets the frame's delta correct it
    // for the real rate.
    return AppUpdatePer(per, target, AppTimeToPerStep(ms, 60.0f), -1.0f);
}

// ---- TAppTimer ----

const ClassInfo* TAppTimer::GetClass() const { return FindClass("TAppTimer"); }
int TAppTimer::Start() {
    Per = 0.0f;
    dPer = 1.0f;
    return 0;
}
// The base versions do nothing, so a timer without a pause or a count of its own can still be
// called through TAppTimer.
int TAppTimer::Pause() { return 0; }
int TAppTimer::Update() { return 0; }
float TAppTimer::Count(int) { return 0.0f; }
int TAppTimer::Randomize() { return 0; }

// ---- TAppPerTimer ----

const ClassInfo* TAppPerTimer::GetClass() const { return FindClass("TAppPerTimer"); }

int TAppPerTimer::Start() {
    Per = 0.0f;
    dPer = 1.0f;
    PerFinished = 0;
    return 0;
}

// StartTime has to be renewed here, because Start clears the progress without touching the clock.
int TAppPerTimer::Reset(int ms) {
    Time = ms;
    PerFinished = 0;
    Per = 0.0f;
    Start();
    StartTime = AppMilliSecs();
    return 0;
}

// Each call switches between paused and running. Resuming moves StartTime forward by the length of
// the pause: started at 1000, paused at 1300 and resumed at 1800 gives a start of 1500, so the
// elapsed time is still 300.
int TAppPerTimer::Pause() {
    if (!isPaused) {
        isPaused = 1;
        PauseTime = AppMilliSecs();
    } else {
        isPaused = 0;
        StartTime += AppMilliSecs() - PauseTime;
    }
    return 0;
}

// While paused, the answer is the Per of the last count, not one worked out at the moment of
// pausing.
float TAppPerTimer::Count(int loop) {
    if (isPaused) return Per;
    // A finished one-shot timer stays at 1 without looking at the clock again; Reset sets it going
    // anew.
    if (PerFinished == 1 && loop == 0) return 1.0f;
    // Cleared at each count, so in a loop the flag is 1 only for the call that saw the period end.
    PerFinished = 0;
    int elapsed = AppMilliSecs() - StartTime;
    if (Time == 0) {
        // A zero duration is over as soon as it starts.
        PerFinished = 1;
        if (loop == 1) {
            Per = 0.0f;
            StartTime = AppMilliSecs();
        } else {
            Per = 1.0f;
        }
        return Per;
    }
    Per = static_cast<float>(elapsed) / static_cast<float>(Time);
    if (loop == 1) {
        if (Per >= 1.0f) {
            // The fraction of the current period (what subtracting 1 until below 1 leaves, exactly).
            Per = std::fmod(Per, 1.0f);
            // The overshoot is carried into the next period, so a loop does not drift with the
            // frame rate: Time = 1000 and 1250 elapsed gives Per = 0.25 and a start 250 ms ago.
            StartTime = AppMilliSecs() - (elapsed - Time);
            PerFinished = 1;
        }
    } else {
        if (Per > 1.0f) {
            Per = 1.0f;
            PerFinished = 1;
        } else if (Per == 1.0f) {
            StartTime = AppMilliSecs();
            PerFinished = 1;
        }
    }
    return Per;
}

// Backdates the start by up to one full duration, so that timers created together run out of step.
int TAppPerTimer::Randomize() {
    StartTime = AppMilliSecs() - Rand(0, Time);
    return 0;
}

// ---- TAppFrameTimer ----

const ClassInfo* TAppFrameTimer::GetClass() const { return FindClass("TAppFrameTimer"); }

// Returns 1 on the call that reaches the end. Start has put Per back to 0 by then, so the result,
// not Per, is the sign that the time is over.
int TAppFrameTimer::Update() {
    Per = AppUpdateTimePer(Per, dPer, Time);
    if (Per == dPer) {
        Start();
        return 1;
    }
    return 0;
}

// ---- TAppPerFrameTimer ----

const ClassInfo* TAppPerFrameTimer::GetClass() const { return FindClass("TAppPerFrameTimer"); }

// The step stops exactly at dPer, which Start sets to 1, so the end is found by equality. In a
// loop that call returns 0 with PerFinished = 1; otherwise Per stays at 1 and each later call
// reports finished again.
float TAppPerFrameTimer::Count(int loop) {
    PerFinished = 0;
    Per = AppUpdateTimePer(Per, dPer, Time);
    if (Per > 1.0f) {
        if (loop == 1) {
            Per -= 1.0f;
            PerFinished = 1;
        } else {
            Per = 1.0f;
        }
    }
    if (Per == 1.0f) {
        PerFinished = 1;
        if (loop == 1) Per = 0.0f;
    }
    if (Per < 0.0f) Per = 0.0f;
    return Per;
}

int TAppPerFrameTimer::Reset(int ms) {
    Time = ms;
    PerFinished = 0;
    Start();
    return 0;
}

// Sets the progress directly, as there is no start time to shift.
int TAppPerFrameTimer::Randomize() {
    Per = RndF();
    return 0;
}

// ---- Partitions ----

const ClassInfo* TAppPerPart::GetClass() const { return FindClass("TAppPerPart"); }
const ClassInfo* TAppPerPartition::GetClass() const { return FindClass("TAppPerPartition"); }

int TAppPerPartition::Free() {
    if (!Parts.empty()) {
        for (auto& p : Parts) p.reset();
        Parts.clear();
    }
    return 0;
}

// A part excludes its start and includes its end, so a shared border belongs to the earlier part;
// only a part starting at 0 also takes 0 itself. With parts 0 to 0.25 and 0.25 to 1, the value
// 0.25 gives Index 0 and Per 1, and 0.5 gives Index 1 and Per 1/3. A value outside all parts
// leaves Index and Per unchanged.
int TAppPerPartition::Calculate(float value) {
    for (size_t i = 0; i < Parts.size(); ++i) {
        const Ref<TAppPerPart>& part = Parts[i];
        if (!part) continue;
        bool above = value > part->PerA || (part->PerA == 0.0f && value == 0.0f);
        if (above && value <= part->PerB) {
            Index = static_cast<int>(i);
            // An empty part is passed through at once.
            Per = part->D != 0.0f ? (value - part->PerA) / part->D : 1.0f;
            return 0;
        }
    }
    return 0;
}

// The new part's Index is the count before it was added, so it matches its place in the array.
int TAppPerPartition::AddPart(float perA, float perB) {
    TList<Ref<Object>> list;
    for (auto& p : Parts) list.AddLast(p);
    list.AddLast(CreateAppPerPart(perA, perB, static_cast<int>(Parts.size())));
    BuildArray(list);
    return 0;
}

// Objects of another class are skipped, so the array can be shorter than the list. Calculate
// reports positions in this array, not the Index stored in a part.
int TAppPerPartition::BuildArray(const TList<Ref<Object>>& list) {
    std::vector<Ref<TAppPerPart>> parts;
    parts.reserve(list.Count());
    for (auto& o : list)
        if (auto part = Cast<TAppPerPart>(o)) parts.push_back(part);
    Parts = std::move(parts);
    return 0;
}

// ---- Creation ----

Ref<TAppPerTimer> CreateAppPerTimer(int ms) {
    auto t = New<TAppPerTimer>();
    t->Time = ms;
    t->Start();
    // Start alone leaves StartTime at its old value; Reset makes the timer run from now.
    t->Reset(ms);
    return t;
}

Ref<TAppFrameTimer> CreateAppFrameTimer(int ms) {
    // No start time is needed: the first Update takes the first step.
    auto t = New<TAppFrameTimer>();
    t->Time = ms;
    t->Start();
    return t;
}

Ref<TAppPerFrameTimer> CreateAppPerFrameTimer(int ms) {
    auto t = New<TAppPerFrameTimer>();
    t->Time = ms;
    t->Start();
    return t;
}

Ref<TAppPerPart> CreateAppPerPart(float perA, float perB, int index) {
    auto p = New<TAppPerPart>();
    p->PerA = perA;
    p->PerB = perB;
    // Calculate divides by this stored length, so code that changes PerA or PerB later has to
    // renew D as well.
    p->D = perB - perA;
    p->Index = index;
    return p;
}

Ref<TAppPerPartition> CreateAppPerPartition() { return New<TAppPerPartition>(); }

void RegisterTimerClasses() {
    ClassInfo& timer = RegisterClassOf<TAppTimer>("TAppTimer", "");
    EG_FIELD(timer, TAppTimer, Time);
    EG_FIELD(timer, TAppTimer, Per);
    EG_FIELD(timer, TAppTimer, dPer);
    EG_FIELD(timer, TAppTimer, isPaused);
    // Only these four timer methods are listed for reflection; Count and Reset are not among them.
    EG_METHOD(timer, TAppTimer, Start);
    EG_METHOD(timer, TAppTimer, Pause);
    EG_METHOD(timer, TAppTimer, Update);
    EG_METHOD(timer, TAppTimer, Randomize);

    ClassInfo& perTimer = RegisterClassOf<TAppPerTimer>("TAppPerTimer", "TAppTimer");
    EG_FIELD(perTimer, TAppPerTimer, StartTime);
    EG_FIELD(perTimer, TAppPerTimer, PerFinished);
    EG_FIELD(perTimer, TAppPerTimer, PauseTime);
    EG_FIELD(perTimer, TAppPerTimer, isMarked);

    RegisterClassOf<TAppFrameTimer>("TAppFrameTimer", "TAppTimer");
    ClassInfo& perFrameTimer = RegisterClassOf<TAppPerFrameTimer>("TAppPerFrameTimer", "TAppFrameTimer");
    EG_FIELD(perFrameTimer, TAppPerFrameTimer, PerFinished);

    ClassInfo& part = RegisterClassOf<TAppPerPart>("TAppPerPart", "");
    EG_FIELD(part, TAppPerPart, Index);
    EG_FIELD(part, TAppPerPart, PerA);
    EG_FIELD(part, TAppPerPart, PerB);
    EG_FIELD(part, TAppPerPart, D);

    ClassInfo& partition = RegisterClassOf<TAppPerPartition>("TAppPerPartition", "");
    EG_FIELD(partition, TAppPerPartition, Index);
    EG_FIELD(partition, TAppPerPartition, Per);
    EG_METHOD(partition, TAppPerPartition, Free);
}

}  // namespace eg

/*
 * Measures frame times and keeps the application clock, both from Millisecs. UpdateDelta updates
 * deltaTime and publishes the frame factor in baseState.delta; the factor covers the time since
 * the previous call, so it belongs once in a frame. The application clock is separate:
 * CountAppMillisecs adds up the time between its own calls, and a stamp of 0 marks the clock as
 * stopped.
 */
#include "engine/base/clock.h"

#include "engine/base/base_state.h"

#include <cstdint>
#include <cstdlib>

#include "core/reflect.h"
#include "platform/os/system.h"

namespace eg {

namespace {
// Counter arithmetic wraps like the 32-bit counter itself instead of overflowing.
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
// The difference stays right across the wrap: -2147483648 minus 2147483647 gives 1.
int WrapSub(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
}  // namespace

const ClassInfo* TDeltaTime::GetClass() const { return FindClass("TDeltaTime"); }

Ref<TDeltaTime> TDeltaTime::Construct() {
    auto t = New<TDeltaTime>();
    baseState.TDeltaTime.DeltaTList.AddLast(t);
    return t;
}

Ref<TDeltaTime> TDeltaTime::Create(float fps) {
    auto t = Construct();
    t->SetFPS(fps);
    return t;
}

int TDeltaTime::Destroy() {
    baseState.TDeltaTime.DeltaTList.Remove(Self<TDeltaTime>());
    return 0;
}

int TDeltaTime::Update() {
    CurrTime = Millisecs();
    ElapsedTime = WrapSub(CurrTime, OldTime);
    OldTime = CurrTime;
    // Updates are counted until more than 1000 ms have passed, and the one that ends the span is
    // left out. At 10 ms an update, 100 are counted and the next one sets CurrFps to 100.
    if (CurrTime > CheckTime) {
        CheckTime = WrapAdd(CurrTime, 1000);
        CurrFps = FPSCounter;
        FPSCounter = 0;
    } else {
        ++FPSCounter;
    }
    return 0;
}

int TDeltaTime::FPS() { return CurrFps; }

// 1.0 is a frame of exactly the target length: at 60 fps dDelta is about 16.67, so 33 ms gives
// about 1.98.
float TDeltaTime::CurrDelta() { return dDelta != 0.0f ? static_cast<float>(ElapsedTime) / dDelta : 0.0f; }

int TDeltaTime::SetFPS(float fps) {
    dFps = fps;
    dDelta = 1000.0f / fps;
    return 0;
}

int UpdateDelta() {
    if (!deltaTime) deltaTime = TDeltaTime::Create(60.0f);
    deltaTime->Update();
    baseState.delta = deltaTime->CurrDelta();
    deltaTime->TheDelta = baseState.delta;
    return 0;
}

int ResetDelta() {
    // Updates in quick succession shrink ElapsedTime to the gap between the last two, so a long
    // load before them does not show up as one huge delta. They also count as frames in
    // FPSCounter.
    for (int i = 0; i < 100; ++i) UpdateDelta();
    return 0;
}

int PrepareDelta() { return ResetDelta(); }

int GetAppFPS() { return deltaTime ? deltaTime->FPS() : 0; }

int CountAppMillisecs() {
    if (baseState.AppMillisecsStamp == 0) baseState.AppMillisecsStamp = Millisecs();
    int64_t diff = static_cast<int64_t>(Millisecs()) - baseState.AppMillisecsStamp;
    baseState.AppLoopAdd = static_cast<int>(std::llabs(diff) & 0xffffffffLL);
    baseState.AppMillisecsTotal = WrapAdd(baseState.AppMillisecsTotal, baseState.AppLoopAdd);
    baseState.AppMillisecsStamp = Millisecs();
    return baseState.AppMillisecsTotal;
}

int UpdateAppMillisecs() {
    baseState.AppMillisecsCurrent = CountAppMillisecs();
    return 0;
}

int AppMilliSecs() {
    // Reading the clock advances it too, and sets AppLoopAdd to the time since the previous count.
    UpdateAppMillisecs();
    return baseState.AppMillisecsCurrent;
}

int PauseAppMillisecs() {
    // The next count takes a new stamp, so the paused time is not added and the clock resumes by
    // itself; UnPauseAppMillisecs has nothing left to do.
    baseState.AppMillisecsStamp = 0;
    return 0;
}

int UnPauseAppMillisecs() { return 0; }

int GetAppLoopAdd() { return baseState.AppLoopAdd; }

void RegisterDeltaTimeClass() {
    ClassInfo& c = RegisterClassOf<TDeltaTime>("TDeltaTime", "");
    EG_FIELD(c, TDeltaTime, TheDelta);
    EG_FIELD(c, TDeltaTime, OldTime);
    EG_FIELD(c, TDeltaTime, ElapsedTime);
    EG_FIELD(c, TDeltaTime, dFps);
    EG_FIELD(c, TDeltaTime, dDelta);
    EG_FIELD(c, TDeltaTime, CurrFps);
    EG_FIELD(c, TDeltaTime, FPSCounter);
    EG_FIELD(c, TDeltaTime, CurrTime);
    EG_FIELD(c, TDeltaTime, CheckTime);
    EG_METHOD(c, TDeltaTime, Destroy);
    EG_METHOD(c, TDeltaTime, Update);
    EG_METHOD(c, TDeltaTime, FPS);
    EG_METHOD(c, TDeltaTime, CurrDelta);
}

}  // namespace eg

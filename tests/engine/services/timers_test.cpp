// Progress values and timers at sample times of the driven application clock and at fixed frame
// factors; partitions; zero durations.
#include "tests/engine/services/services_fixture.h"
#include "engine/base/base_state.h"

using namespace eg;
using servicestest::ServicesTest;
using servicestest::g_now;

namespace {

// Checks progress values and timers against two sources of time. Clock timers follow AppMilliSecs,
// which the tests drive by moving g_now with Advance, while frame timers and the progress
// functions move by baseState.delta on each call. SetUp puts both at a known start, so the
// expected values can be worked out by hand. The cases cover single and looping runs, pauses, zero
// durations and the division of a progress range into parts.
class Timers : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        baseState.AppMillisecsStamp = baseState.AppLoopAdd = baseState.AppMillisecsTotal = baseState.AppMillisecsCurrent = 0;
        g_now = 10000;
        // Read once after the fields are cleared and g_now is set, so each test starts from the
        // same clock state.
        AppMilliSecs();
        baseState.delta = 1.0f;
    }
    static void Advance(int ms) { g_now += ms; }
};

TEST_F(Timers, ProgressArithmetic) {
    // Each row moves per towards target by step × d and stops there: 0.9 + 0.5 ends at 1.0, 0.3 -
    // 0.1 gives 0.2, and with d = 2 a step of 0.1 becomes 0.2.
    struct Case {
        float per, target, step, d, out;
    } cases[] = {
        {0.9f, 1.0f, 0.5f, 1.0f, 1.0f}, {0.3f, 0.0f, 0.1f, 1.0f, 0.2f}, {0.5f, 0.5f, 0.1f, 1.0f, 0.5f},
        {0.0f, 1.0f, 0.1f, 2.0f, 0.2f}, {0.0f, 1.0f, -0.1f, 1.0f, -0.1f},  // a negative step runs away
        {0.0f, 1.0f, 0.1f, -1.0f, 0.1f},                                   // d < 0: step × delta
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(AppUpdatePer(c.per, c.target, c.step, c.d), c.out) << c.per;
    // A negative d is replaced by the frame factor, so the step is 0.1 × 3.
    baseState.delta = 3.0f;
    EXPECT_FLOAT_EQ(AppUpdatePer(0.0f, 1.0f, 0.1f, -1.0f), 0.3f);

    EXPECT_FLOAT_EQ(AppTimeToPerStep(1000, 60.0f), 1.0f / 60.0f);
    baseState.delta = 1.0f;
    float per = 0.0f;
    int calls = 0;
    while (per < 1.0f && calls < 100) {
        per = AppUpdateTimePer(per, 1.0f, 500);
        ++calls;
    }
    // 500 ms at 60 frames a second are 30 steps of 1/30.
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(AppUpdateTimePer(per, 1.0f, 500), 1.0f);
}

TEST_F(Timers, ClockTimerAtSampleTimes) {
    auto t = CreateAppPerTimer(1000);
    Advance(250);
    EXPECT_FLOAT_EQ(t->Count(0), 0.25f);
    EXPECT_EQ(t->PerFinished, 0);
    // Now 1200 ms after the start, past the duration of 1000; without looping, the progress is
    // held at 1.
    Advance(950);
    EXPECT_FLOAT_EQ(t->Count(0), 1.0f);
    EXPECT_EQ(t->PerFinished, 1);
    Advance(5000);
    EXPECT_FLOAT_EQ(t->Count(0), 1.0f);  // stays finished
    t->Reset(1000);
    Advance(500);
    EXPECT_FLOAT_EQ(t->Count(0), 0.5f);

    // Exactly at the end: finished and the start moves to now.
    auto exact = CreateAppPerTimer(400);
    Advance(400);
    EXPECT_FLOAT_EQ(exact->Count(0), 1.0f);
    EXPECT_EQ(exact->StartTime, AppMilliSecs());
}

TEST_F(Timers, LoopingClockTimerReportsEachPeriod) {
    auto t = CreateAppPerTimer(1000);
    Advance(1200);
    // 1200 ms are one full period and 200 ms of the next. The finished flag holds for one call,
    // and the second call at the same time clears it.
    EXPECT_NEAR(t->Count(1), 0.2f, 1e-5);
    EXPECT_EQ(t->PerFinished, 1);
    EXPECT_NEAR(t->Count(1), 0.2f, 1e-5);
    EXPECT_EQ(t->PerFinished, 0);

    auto u = CreateAppPerTimer(1000);
    // Two periods have ended, and each call reports one of them, so the flag is 1 twice and then
    // 0. The progress is 0.5 in all three calls.
    Advance(2500);
    EXPECT_FLOAT_EQ(u->Count(1), 0.5f);
    EXPECT_EQ(u->PerFinished, 1);
    EXPECT_FLOAT_EQ(u->Count(1), 0.5f);
    EXPECT_EQ(u->PerFinished, 1);
    EXPECT_FLOAT_EQ(u->Count(1), 0.5f);
    EXPECT_EQ(u->PerFinished, 0);

    // A very long way past a short period comes back at once.
    auto v = CreateAppPerTimer(1);
    // Two billion periods are due at once. g_now becomes 2000010000, which still fits in an int.
    Advance(2000000000);
    EXPECT_LT(v->Count(1), 1.0f);
}

TEST_F(Timers, PauseFreezesAndResumeContinues) {
    auto t = CreateAppPerTimer(1000);
    Advance(300);
    EXPECT_FLOAT_EQ(t->Count(0), 0.3f);
    t->Pause();
    EXPECT_EQ(t->isPaused, 1);
    Advance(5000);
    EXPECT_FLOAT_EQ(t->Count(0), 0.3f);
    // The same call pauses and resumes. The 5000 ms in between do not count, so 300 + 200 ms give
    // 0.5.
    t->Pause();
    EXPECT_EQ(t->isPaused, 0);
    Advance(200);
    EXPECT_FLOAT_EQ(t->Count(0), 0.5f);

    SeedRnd(7);
    for (int i = 0; i < 20; ++i) {
        t->Randomize();
        float p = t->Count(0);
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
}

TEST_F(Timers, FrameTimers) {
    auto repeat = CreateAppFrameTimer(100);  // 6 frames at delta 1
    std::vector<int> hits;
    for (int i = 0; i < 14; ++i) hits.push_back(repeat->Update());
    // The timer hits on calls 6 and 12, as the count starts over after each hit.
    EXPECT_EQ(hits, (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(repeat->Count(0), 0.0f);

    auto once = CreateAppPerFrameTimer(100);
    float p = 0;
    for (int i = 0; i < 5; ++i) p = once->Count(0);
    // Five of six frames have passed; the sixth call reaches the end and sets the flag, which then
    // stays set without looping.
    EXPECT_NEAR(p, 5.0f / 6.0f, 1e-5);
    EXPECT_EQ(once->PerFinished, 0);
    EXPECT_EQ(once->Count(0), 1.0f);
    EXPECT_EQ(once->PerFinished, 1);
    EXPECT_EQ(once->Count(0), 1.0f);
    EXPECT_EQ(once->PerFinished, 1);

    auto loop = CreateAppPerFrameTimer(100);
    for (int i = 0; i < 5; ++i) loop->Count(1);
    // When looping, the end is reported as 0 with the flag set, where a single run returns 1.
    EXPECT_EQ(loop->Count(1), 0.0f);  // the call that reaches the end
    EXPECT_EQ(loop->PerFinished, 1);
    EXPECT_GT(loop->Count(1), 0.0f);

    once->Reset(50);
    EXPECT_EQ(once->Per, 0.0f);
    EXPECT_EQ(once->Time, 50);
    once->Randomize();
    EXPECT_GE(once->Per, 0.0f);
    EXPECT_LT(once->Per, 1.0f);
}

TEST_F(Timers, ZeroDurationsAreFinishedAtOnce) {
    // A frame factor of 0 is tried as well: a step of 1 / 0 times 0 would be NaN in floating
    // point, so a zero duration cannot go through the ordinary calculation.
    for (float d : {1.0f, 0.0f}) {
        baseState.delta = d;
        EXPECT_EQ(AppUpdateTimePer(0.0f, 1.0f, 0), 1.0f);
        EXPECT_EQ(AppUpdateTimePer(1.0f, 0.0f, 0), 0.0f);
        auto once = CreateAppPerFrameTimer(0);
        EXPECT_EQ(once->Count(0), 1.0f);
        EXPECT_EQ(once->PerFinished, 1);
        auto frame = CreateAppFrameTimer(0);
        EXPECT_EQ(frame->Update(), 1);
    }
    auto t = CreateAppPerTimer(0);
    EXPECT_EQ(t->Count(0), 1.0f);
    EXPECT_EQ(t->PerFinished, 1);
    auto l = CreateAppPerTimer(0);
    // A looping timer without a duration is at the start of its next period, so it gives 0 and not
    // 1, yet counts as finished.
    EXPECT_EQ(l->Count(1), 0.0f);
    EXPECT_EQ(l->PerFinished, 1);
}

TEST_F(Timers, Partition) {
    auto part = CreateAppPerPartition();
    part->AddPart(0.0f, 0.25f);
    part->AddPart(0.25f, 1.0f);
    ASSERT_EQ(part->Parts.size(), 2u);
    EXPECT_EQ(part->Parts[1]->Index, 1);
    EXPECT_FLOAT_EQ(part->Parts[1]->D, 0.75f);
    // The rows run in order, because a value outside the parts keeps the last result: 1.5 repeats
    // index 1 and 0.5, and -1 repeats index 0 and 0.4. The shared border 0.25 belongs to the first
    // part, and 0.625 gives (0.625 - 0.25) / 0.75 = 0.5.
    struct Case {
        float value;
        int index;
        float per;
    } cases[] = {{0.0f, 0, 0.0f}, {0.25f, 0, 1.0f}, {0.625f, 1, 0.5f}, {1.5f, 1, 0.5f}, {0.1f, 0, 0.4f}, {-1.0f, 0, 0.4f}};
    for (const Case& c : cases) {
        part->Calculate(c.value);
        EXPECT_EQ(part->Index, c.index) << c.value;
        EXPECT_FLOAT_EQ(part->Per, c.per) << c.value;
    }
    part->Free();
    EXPECT_TRUE(part->Parts.empty());
    // After Free the numbering starts at 0 again.
    part->AddPart(0.5f, 1.0f);
    EXPECT_EQ(part->Parts[0]->Index, 0);

    TList<Ref<Object>> mixed;
    mixed.AddLast(CreateAppPerPart(0, 1, 0));
    // An object that is not a part is left out, and the list replaces the part added above, so one
    // remains.
    mixed.AddLast(New<Object>());
    part->BuildArray(mixed);
    EXPECT_EQ(part->Parts.size(), 1u);
}

}  // namespace

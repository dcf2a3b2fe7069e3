// The frame factor and frames-per-second window on a driven clock, and the application clock that
// leaves out paused time.
#include "tests/engine/base/base_fixture.h"
#include "engine/base/base_state.h"

using namespace eg;
using basetest::BaseTest;
using basetest::g_now;

namespace {

class Clock : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        savedTimer_ = deltaTime;
        deltaTime = TDeltaTime::Create(60.0f);
        baseState.AppMillisecsStamp = baseState.AppLoopAdd = baseState.AppMillisecsTotal = baseState.AppMillisecsCurrent = 0;
    }
    void TearDown() override {
        deltaTime->Destroy();
        deltaTime = savedTimer_;
        BaseTest::TearDown();
    }
    Ref<TDeltaTime> savedTimer_;
};

TEST_F(Clock, SixtyFramesASecond) {
    g_now = 100000;
    UpdateDelta();  // the first measurement runs from 0
    EXPECT_FLOAT_EQ(baseState.delta, 100000.0f / (1000.0f / 60.0f));
    EXPECT_EQ(GetAppFPS(), 0);
    const int steps[3] = {17, 17, 16};
    for (int i = 0; i < 300; ++i) {
        g_now += steps[i % 3];
        UpdateDelta();
        EXPECT_GE(baseState.delta, 0.96f);
        EXPECT_LE(baseState.delta, 1.02f);
        EXPECT_EQ(deltaTime->TheDelta, baseState.delta);
        if (i >= 60) {
            EXPECT_EQ(GetAppFPS(), 60) << i;
        }
    }
}

TEST_F(Clock, FrameFactorIsNotClampedAndPrepareMeasuresFromTheEnd) {
    struct Case {
        int ms;
        float factor;
    } cases[] = {{1000, 60.0f}, {100, 6.0f}, {0, 0.0f}, {33, 1.98f}};
    g_now = 10;
    UpdateDelta();
    for (const Case& c : cases) {
        g_now += c.ms;
        UpdateDelta();
        EXPECT_NEAR(baseState.delta, c.factor, 1e-4) << c.ms;
    }

    g_now += 5000;  // a long preparation
    int before = deltaTime->FPSCounter;
    PrepareDelta();
    EXPECT_EQ(baseState.delta, 0.0f);
    // The update that found the counter past the window opened a new one, the other 99 counted.
    EXPECT_EQ(deltaTime->FPSCounter, 99);
    EXPECT_NE(before, 99);
    g_now += 17;
    UpdateDelta();
    EXPECT_NEAR(baseState.delta, 1.02f, 1e-4);

    auto t = TDeltaTime::Create(30.0f);
    EXPECT_NEAR(t->dDelta, 33.333f, 1e-3);
    EXPECT_TRUE(baseState.TDeltaTime.DeltaTList.Contains(t));
    t->Destroy();
    EXPECT_FALSE(baseState.TDeltaTime.DeltaTList.Contains(t));
}

TEST_F(Clock, ApplicationClockLeavesOutPausedTime) {
    g_now = 50000;
    EXPECT_EQ(AppMilliSecs(), 0);
    EXPECT_EQ(AppMilliSecs(), 0);  // same millisecond
    g_now += 250;
    EXPECT_EQ(AppMilliSecs(), 250);
    EXPECT_EQ(GetAppLoopAdd(), 250);
    g_now += 100;
    EXPECT_EQ(AppMilliSecs(), 350);

    g_now += 40;  // lost with the pause as well
    PauseAppMillisecs();
    g_now += 60000;
    UnPauseAppMillisecs();
    EXPECT_EQ(AppMilliSecs(), 350);
    EXPECT_EQ(GetAppLoopAdd(), 0);
    g_now += 17;
    EXPECT_EQ(AppMilliSecs(), 367);

    // A counter that goes back still moves the clock on.
    g_now -= 10;
    EXPECT_EQ(AppMilliSecs(), 377);
    EXPECT_EQ(baseState.AppMillisecsCurrent, 377);
}

}  // namespace

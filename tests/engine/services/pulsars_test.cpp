// Pulsars stepped frame by frame at a fixed frame factor.
#include "tests/engine/services/services_fixture.h"
#include "engine/base/base_state.h"

using namespace eg;
using servicestest::ServicesTest;

namespace {

// Steps pulsars by calling Update a known number of times and checks the position p, the end dp it
// is heading for and the value returned. SetUp fixes the frame factor at 1, so a result depends on
// the number of calls and not on real time. The tests go from a fixed step per call, to a swing
// given in milliseconds, to a four-phase cycle of rise, hold, fall and rest.
class Pulsars : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        baseState.delta = 1.0f;
    }
};

TEST_F(Pulsars, FixedSpeedPingPong) {
    auto p = CreateAppPulsar(0.05f, 0);
    EXPECT_EQ(p->p, 0.0f);
    EXPECT_EQ(p->dp, 1.0f);
    int calls = 0;
    float v = 0;
    // The limit of 100 calls ends the loop even if the end is never reached; the count below then
    // fails.
    while (v < 1.0f && calls < 100) {
        v = p->Update();
        ++calls;
    }
    // From 0 in steps of 0.05, the end at 1 is reached after 1 / 0.05 = 20 calls.
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(p->dp, 0.0f);  // flipped in the call that reached the end
    EXPECT_NEAR(p->Update(), 0.95f, 1e-5);
    EXPECT_NEAR(p->Update(), 0.90f, 1e-5);

    auto down = CreateAppPulsar(0.05f, 1);
    EXPECT_EQ(down->p, 1.0f);
    EXPECT_EQ(down->dp, 0.0f);

    SeedRnd(3);
    for (int i = 0; i < 20; ++i) {
        // A start of -1 leaves the choice of end to the random generator; dp must then be the
        // opposite end.
        auto r = CreateAppPulsar(0.1f, -1);
        EXPECT_TRUE(r->p == 0.0f || r->p == 1.0f);
        EXPECT_EQ(r->dp, r->p == 0.0f ? 1.0f : 0.0f);
        r->Randomize();
        EXPECT_GE(r->p, 0.0f);
        EXPECT_LT(r->p, 1.0f);
    }

    auto still = CreateAppPulsar(0.05f, 0);
    still->p = still->dp = 1.0f;
    EXPECT_EQ(still->Update(), 1.0f);  // flips without moving
    EXPECT_EQ(still->dp, 0.0f);
}

TEST_F(Pulsars, TimedSwing) {
    auto p = CreateAppTimePulsar(500);
    p->p = 0.0f;
    p->dp = 1.0f;
    int calls = 0;
    while (p->dp == 1.0f && calls < 100) {
        p->Update();
        ++calls;
    }
    // At delta 1 a call stands for 1/60 second, so 500 ms are 30 steps.
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(p->p, 1.0f);

    // No time to take: each call reaches the other end.
    auto instant = CreateAppTimePulsar(0);
    float start = instant->p;
    EXPECT_EQ(instant->Update(), 1.0f - start);
    EXPECT_EQ(instant->Update(), start);
}

TEST_F(Pulsars, FourPhasePulse) {
    auto p = CreateAppAdvTimePulsar(500, 1000, 500, 1000);
    // Calls spent in each phase over one cycle, and the values returned in them.
    int calls[4] = {0, 0, 0, 0};
    float first = p->Update();
    EXPECT_NEAR(first, 1.0f / 30.0f, 1e-5);
    calls[0] = 1;
    float last = first;
    for (int i = 0; i < 400; ++i) {
        // Read before Update, which may move on to the next phase, so the call is counted for the
        // phase it began in.
        int state = p->State;
        if (state == 0 && calls[3] > 0) break;  // the next cycle begins
        float v = p->Update();
        ++calls[state];
        if (state == 0) {
            EXPECT_GT(v, last);
        } else if (state == 1) {
            EXPECT_EQ(v, 1.0f);
        } else if (state == 2) {
            EXPECT_LT(v, last);
        } else {
            EXPECT_EQ(v, 0.0f);
        }
        last = v;
    }
    EXPECT_EQ(calls[0], 30);
    // 1000 ms are 60 calls; one more or less is allowed for rounding where the phase changes.
    EXPECT_NEAR(calls[1], 60, 1);
    EXPECT_EQ(calls[2], 30);
    EXPECT_NEAR(calls[3], 60, 1);

    // A state outside 0 to 3 gives 0 and is left as it is.
    p->State = 7;
    EXPECT_EQ(p->Update(), 0.0f);
    EXPECT_EQ(p->State, 7);

    auto zero = CreateAppAdvTimePulsar(0, 0, 0, 0);
    std::vector<float> out;
    for (int i = 0; i < 4; ++i) out.push_back(zero->Update());
    // With no durations each call completes one phase, so four calls make a whole cycle and State
    // is back at 0.
    EXPECT_EQ(out, (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(zero->State, 0);
}

}  // namespace

// When and how many particles an emitter sends out: the rate, bursts and the pre-emission, and
// what the emitter keeps in its block.
#include <vector>

#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "tests/engine/particles/particles_fixture.h"

namespace particletest {
namespace {

using eg::New;
using eg::Ref;
using eg::TStandardEmitter;

class BasicEmitterTest : public ParticleTest {
protected:
    // A continuous emitter whose particles outlive the test, so the active count is the number sent.
    Ref<TStandardEmitter> Emitter(int perSecond, int fromStart = 0) {
        auto e = eg::CreateStandardEmitter();
        e->Counter = 500;
        e->EmitPerSecond = perSecond;
        e->isEmitingFromStart = fromStart;
        e->LifeTimeMin = e->LifeTimeMax = 750;
        return e;
    }
    // Update steps only: nothing ages, so nothing goes back to the pool.
    static void Step(TStandardEmitter& e, int ms = 16) {
        Advance(ms);
        e.Update();
    }
};

TEST_F(BasicEmitterTest, TenPerSecondSendsOneAtOnceThenOneEach100ms) {
    auto e = Emitter(10);
    Step(*e);
    EXPECT_EQ(e->isStarted, 1);  // a running rate starts the emitter itself
    EXPECT_EQ(e->GetCounter(), 1);
    std::vector<int> counts;
    for (int i = 1; i <= 13; ++i) {
        Step(*e);
        counts.push_back(e->GetCounter());
    }
    // Frames at +16 … +208 ms: the next particle comes in the first frame after 100 ms (+112),
    // the one after that in the first frame after a further 100 ms (+224).
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2}));
    Step(*e);
    EXPECT_EQ(e->GetCounter(), 3);
}

TEST_F(BasicEmitterTest, RatesAboveAFrameSendSeveralEachFrame) {
    struct Case {
        int perSecond, perFrame;
    } cases[] = {{63, 1}, {100, 6}, {200, 11}, {1000, 15}, {100000, 15}};
    for (const auto& c : cases) {
        auto e = Emitter(c.perSecond);
        e->Counter = 100;
        Step(*e);
        EXPECT_EQ(e->GetCounter(), c.perFrame) << c.perSecond;
        Step(*e);
        EXPECT_EQ(e->GetCounter(), 2 * c.perFrame) << c.perSecond;
    }
}

TEST_F(BasicEmitterTest, NoRateMeansNoParticleAndNoStart) {
    for (int rate : {0, -5}) {
        auto e = Emitter(rate, 1);
        for (int i = 0; i < 5; ++i) Step(*e);
        EXPECT_EQ(e->isStarted, 0) << rate;
        e->Start();
        Step(*e);
        EXPECT_EQ(e->GetCounter(), 0) << rate;
    }
}

TEST_F(BasicEmitterTest, PreEmissionFillsTheEffectForItsLongestLife) {
    struct Case {
        int perSecond, lifeMax, atFirstUpdate;
    } cases[] = {{10, 750, 11}, {20, 750, 21}, {20, 2500, 41}, {10, 1999, 11}};
    for (const auto& c : cases) {
        auto e = Emitter(c.perSecond, 1);
        e->LifeTimeMax = c.lifeMax;
        Step(*e);
        EXPECT_EQ(e->GetCounter(), c.atFirstUpdate) << c.perSecond << " " << c.lifeMax;
        // The pre-emitted ones start at random points of their lives; the last one at 0.
        int midLife = 0;
        for (eg::TParticle* p : e->Package->ListOf(eg::TParticlePackage::kAlphaList)) {
            EXPECT_GE(p->LifePer, 0.0f);
            EXPECT_LT(p->LifePer, 1.0f);
            midLife += p->LifePer > 0 ? 1 : 0;
        }
        EXPECT_GE(midLife, c.atFirstUpdate - 2);
    }
}

TEST_F(BasicEmitterTest, PreEmissionStopsAtAFullPool) {
    auto e = Emitter(100, 1);
    e->Counter = 30;
    e->LifeTimeMax = 1000000000;  // would ask for a hundred thousand million particles
    Step(*e);
    EXPECT_EQ(e->GetCounter(), 30);
}

TEST_F(BasicEmitterTest, ABurstSpreadsItsParticlesOverItsLength) {
    struct Case {
        int count, length;
        std::vector<int> delays;
    } cases[] = {{4, 400, {300, 200, 100, 0}}, {3, 0, {0, 0, 0}}, {3, 100, {66, 33, 0}}};
    for (const auto& c : cases) {
        auto e = Emitter(c.count);
        e->isBursting = 1;
        e->BurstTime[0] = e->BurstTime[1] = c.length;
        e->BurstWaitTime[0] = e->BurstWaitTime[1] = 5000;
        Step(*e);
        std::vector<int> delays;
        for (eg::TParticle* p : e->Package->ListOf(eg::TParticlePackage::kAlphaList)) delays.push_back(p->DelayTime);
        EXPECT_EQ(delays, c.delays) << c.count << " over " << c.length;
        EXPECT_EQ(e->CurrBurstingTime, c.length);
    }
}

TEST_F(BasicEmitterTest, BurstsComeAfterARandomWait) {
    auto e = Emitter(2);
    e->Counter = 1000;
    e->isBursting = 1;
    e->BurstWaitTime[0] = 2000;  // bounds in either order
    e->BurstWaitTime[1] = 1000;
    std::vector<int> burstTimes;
    int last = e->GetCounter();
    for (int i = 0; i < 1000; ++i) {
        Step(*e);
        if (e->GetCounter() != last) burstTimes.push_back(g_now);
        last = e->GetCounter();
    }
    ASSERT_GE(burstTimes.size(), 6u);
    for (size_t i = 1; i < burstTimes.size(); ++i) {
        EXPECT_GE(burstTimes[i] - burstTimes[i - 1], 1000);
        EXPECT_LE(burstTimes[i] - burstTimes[i - 1], 2016);
    }
}

TEST_F(BasicEmitterTest, AnExhaustedPoolEmitsFewerAndKeepsTime) {
    auto e = Emitter(100);
    e->Counter = 8;
    Step(*e);
    Step(*e);
    EXPECT_EQ(e->GetCounter(), 8);
    EXPECT_GT(e->LastTime, 0);

    // A burst size from data far beyond the pool ends with the pool, not after its count.
    auto burst = Emitter(2000000000);
    burst->Counter = 8;
    burst->isBursting = 1;
    Step(*burst);
    EXPECT_EQ(burst->GetCounter(), 8);
}

TEST_F(BasicEmitterTest, TheBlockKeepsRateLifeAndBurstState) {
    auto e = Emitter(25);
    e->ParticleBlend = 4;
    e->isBursting = 1;
    e->LifeTimeMin = 300;
    e->LifeTimeMax = 900;
    e->BurstWaitTime[0] = 100;
    e->BurstWaitTime[1] = 200;
    e->BurstTime[0] = 10;
    e->BurstTime[1] = 20;
    e->CurrBurstTime = 12345;
    e->CurrBurstingTime = 15;
    e->LastTime = 999;
    auto bf = eg::CreateBlockFile("Object");
    e->SaveBasicEmitterData(bf);
    EXPECT_EQ(eg::GetBFInt(bf, "LifeTIme", 0), 300);
    EXPECT_EQ(eg::GetBFInt(bf, "LifeTIme", 1), 900);

    auto back = New<TStandardEmitter>();
    back->LoadBasicEmitterData(bf);
    EXPECT_EQ(back->ParticleBlend, 4);
    EXPECT_EQ(back->isBursting, 1);
    EXPECT_EQ(back->isEmitingFromStart, 0);
    EXPECT_EQ(back->EmitPerSecond, 25);
    EXPECT_EQ(back->LifeTimeMin, 300);
    EXPECT_EQ(back->LifeTimeMax, 900);
    EXPECT_EQ(back->BurstWaitTime[1], 200);
    EXPECT_EQ(back->BurstTime[0], 10);
    EXPECT_EQ(back->CurrBurstTime, 12345);
    EXPECT_EQ(back->CurrBurstingTime, 15);
    EXPECT_EQ(back->LastTime, 0);
}

}  // namespace
}  // namespace particletest

// The particle pool: handing out and giving back, the two active lists, delays, lives, drawing
// order and the placement of locked particles.
#include <vector>

#include "tests/engine/particles/particles_fixture.h"

namespace particletest {
namespace {

using eg::New;
using eg::Ref;
using eg::TParticle;
using eg::TParticlePackage;

// A particle that notes its drawing instead of drawing.
struct Probe : TParticle {
    // Shared by all probes and filled in drawing order. The pointers do not keep their particles
    // alive, so the list is emptied before each test.
    static inline std::vector<Probe*> drawn;
    int tag = 0;
    // The pool fills itself with new instances of the particle given to Init. Without this
    // override they would be plain particles, and the cast in Take would be wrong.
    Ref<TParticle> MakeNewInstance() override { return New<Probe>(); }
    int Draw() override {
        drawn.push_back(this);
        return 0;
    }
};

// The pool's Draw is what moves particles on: at the fixture's frame factor of 1 a call counts as
// 1/60 second. The tests therefore age particles by the number of Draw calls and leave the clock
// alone.
class PoolTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        Probe::drawn.clear();
    }
    Ref<TParticlePackage> Pool(int n) {
        auto pool = New<TParticlePackage>();
        pool->Init(n, New<Probe>(), nullptr);
        return pool;
    }
    // Returns null when the pool has nothing free. The blend is used twice, first to choose the
    // list and then as the particle's own field. The pool keeps the particle, so the plain pointer
    // is good only as long as the pool is.
    static Probe* Take(TParticlePackage& pool, int blend, int life = 1000, int delay = 0) {
        Ref<TParticle> p = pool.GetEmptyParticle(blend);
        if (!p) return nullptr;
        p->Blend = blend;
        p->LifeTime = life;
        p->DelayTime = delay;
        return static_cast<Probe*>(p.get());
    }
};

TEST_F(PoolTest, HandsOutItsFixedNumberAndTakesThemBack) {
    auto pool = Pool(5);
    std::vector<Probe*> got;
    for (int i = 0; i < 7; ++i) got.push_back(Take(*pool, 3));
    for (int i = 0; i < 5; ++i) EXPECT_NE(got[i], nullptr) << i;
    EXPECT_EQ(got[5], nullptr);
    EXPECT_EQ(got[6], nullptr);
    EXPECT_EQ(pool->Count(), 5);
    EXPECT_EQ(pool->FreeCount(), 0);

    got[2]->Destroy();
    EXPECT_EQ(pool->Count(), 4);
    // Only the particle just given back is free, so it must be the one handed out again.
    EXPECT_EQ(Take(*pool, 3), got[2]);
    EXPECT_EQ(Take(*pool, 3), nullptr);

    auto none = Pool(0);
    EXPECT_EQ(none->GetEmptyParticle(3), nullptr);
    EXPECT_EQ(none->GetEmptyParticle(4), nullptr);
}

TEST_F(PoolTest, EveryBlendLandsInAListThatIsDrawnAndGivesItBack) {
    // Only 4 takes the light list; any other blend is drawn with the alpha list rather than lost.
    struct Case {
        int blend;
        int alpha, light;
    } cases[] = {{3, 1, 0}, {4, 0, 1}, {5, 1, 0}, {1, 1, 0}, {0, 1, 0}, {-7, 1, 0}};
    for (const auto& c : cases) {
        auto pool = Pool(1);
        // A life of 0 ends on the second Draw, so two calls show both that the particle is drawn
        // and that it returns to the pool.
        Probe* p = Take(*pool, c.blend, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(pool->AlphaCount(), c.alpha) << c.blend;
        EXPECT_EQ(pool->LightCount(), c.light) << c.blend;
        Probe::drawn.clear();
        pool->Draw();
        pool->Draw();
        EXPECT_EQ(Probe::drawn.size(), 2u) << c.blend;
        EXPECT_EQ(pool->FreeCount(), 1) << c.blend;
        EXPECT_EQ(pool->isEmpty(), 1) << c.blend;
    }
}

TEST_F(PoolTest, ResetRestoresTheLookButNotWhatTheCallerSets) {
    // With a single particle, the second request has to return the one changed below.
    auto pool = Pool(1);
    Probe* p = Take(*pool, 4, 0);
    p->x = 7;
    p->Alpha = 0.2f;
    p->ScaleX = 3;
    p->Red = 9;
    p->Rotation = 45;
    p->isLocked = 1;
    pool->Draw();
    pool->Draw();
    Probe* again = Take(*pool, 4);
    ASSERT_EQ(again, p);
    EXPECT_FLOAT_EQ(p->Alpha, 1);
    EXPECT_FLOAT_EQ(p->ScaleX, 1);
    EXPECT_EQ(p->Red, 255);
    EXPECT_FLOAT_EQ(p->Rotation, 0);
    EXPECT_FLOAT_EQ(p->LifePer, 0);
    // Position and lock flag still hold the previous user's values, so whoever takes a particle
    // must set both.
    EXPECT_FLOAT_EQ(p->x, 7);
    EXPECT_EQ(p->isLocked, 1);
}

TEST_F(PoolTest, AStartDelayHoldsTheParticleBackUndrawn) {
    auto pool = Pool(1);
    Probe* p = Take(*pool, 3, 1000, 1000);
    EXPECT_EQ(pool->Count(), 1);  // waiting particles count
    EXPECT_EQ(pool->isEmpty(), 0);
    pool->Draw();
    // One frame of a 1000 ms delay is 1/60 of the wait.
    EXPECT_NEAR(p->WaitPer, 1.0f / 60, 1e-6);
    int frames = 1;
    // The limit of 100 keeps a delay that never ends from hanging the test.
    while (p->DelayTime != 0 && frames < 100) {
        pool->Draw();
        ++frames;
    }
    // Sixty steps of 1/60 may fall just short of 1 in floating point, which costs one frame more.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    EXPECT_TRUE(Probe::drawn.empty());  // not in the frame the delay ends, nor before
    EXPECT_FLOAT_EQ(p->LifePer, 0);
    pool->Draw();
    EXPECT_EQ(Probe::drawn.size(), 1u);
    EXPECT_NEAR(p->LifePer, 1.0f / 60, 1e-6);
}

TEST_F(PoolTest, AZeroLifeEndsAfterTwoUpdates) {
    auto pool = Pool(1);
    Probe* p = Take(*pool, 3, 0);
    // The first Draw takes the life straight to its end but keeps the particle; the second finds
    // it ended, draws it once more and gives it back.
    pool->Draw();
    EXPECT_FLOAT_EQ(p->LifePer, 1);
    EXPECT_EQ(pool->FreeCount(), 0);
    pool->Draw();
    EXPECT_EQ(pool->FreeCount(), 1);
    EXPECT_EQ(Probe::drawn.size(), 2u);  // its last state shows in both frames
    pool->Draw();
    EXPECT_EQ(Probe::drawn.size(), 2u);
}

// Negative times act like 0: the particle is drawn from the first frame and is back in the pool
// after the second.
TEST_F(PoolTest, NegativeTimesFromDataNeitherWaitNorLiveForEver) {
    auto pool = Pool(1);
    Take(*pool, 3, -500, -200);
    pool->Draw();
    pool->Draw();
    EXPECT_EQ(pool->FreeCount(), 1);
    EXPECT_EQ(Probe::drawn.size(), 2u);
}

TEST_F(PoolTest, AlphaParticlesAreDrawnBeforeLightOnesOldestFirst) {
    auto pool = Pool(4);
    Probe* light1 = Take(*pool, 4);
    Probe* alpha1 = Take(*pool, 3);
    Probe* light2 = Take(*pool, 4);
    Probe* alpha2 = Take(*pool, 3);
    pool->Draw();
    // The two kinds were requested in turn, so this order can only come from the lists, each in
    // the order of its requests.
    EXPECT_EQ(Probe::drawn, (std::vector<Probe*>{alpha1, alpha2, light1, light2}));
}

TEST_F(PoolTest, AParticleEndingMidLoopDoesNotDisturbTheOthers) {
    auto pool = Pool(3);
    Take(*pool, 3, 1000);
    Probe* shortLived = Take(*pool, 3, 0);
    Take(*pool, 3, 1000);
    pool->Draw();
    pool->Draw();  // the middle one goes back while the list is walked
    // Three drawn in each of two frames: the particle after the ending one is neither skipped nor
    // drawn twice.
    EXPECT_EQ(Probe::drawn.size(), 6u);
    EXPECT_EQ(pool->FreeCount(), 1);
    EXPECT_EQ(pool->ListOf(TParticlePackage::kFree), (std::vector<TParticle*>{shortLived}));
    pool->Draw();
    // Only the two living particles are added.
    EXPECT_EQ(Probe::drawn.size(), 8u);
}

TEST_F(PoolTest, ClearingReturnsWaitingParticlesUndrawn) {
    auto pool = Pool(3);
    Take(*pool, 3, 1000, 500);
    Take(*pool, 4, 1000, 500);
    // Clearing does not wait for delays to run out, and it empties both active lists.
    pool->ClearParticles();
    EXPECT_EQ(pool->FreeCount(), 3);
    EXPECT_EQ(pool->Count(), 0);
    pool->Draw();
    EXPECT_TRUE(Probe::drawn.empty());
}

TEST_F(PoolTest, ALockedParticleIsPlacedByItsLockObject) {
    auto lock = New<eg::TGameObject>();
    lock->x = 100;
    lock->y = 200;
    lock->ScaleX = lock->ScaleY = 2;
    lock->Alpha = 0.5f;
    auto pool = New<TParticlePackage>();
    pool->Init(2, New<TParticle>(), lock);
    pool->Alpha = 0.3f;

    Ref<TParticle> locked = pool->GetEmptyParticle(3);
    locked->x = 10;
    locked->y = -5;
    locked->ScaleX = 1.5f;
    locked->isLocked = 1;
    eg::ParticlePlacement pl = locked->Placement();
    // The lock object's position is added as it is, 100 + 10; its scale of 2 does not stretch the
    // offset, which would give 120.
    EXPECT_FLOAT_EQ(pl.x, 110);
    EXPECT_FLOAT_EQ(pl.y, 195);
    // Scales multiply: 1.5 × 2 = 3 across, and 1 × 2 = 2 down.
    EXPECT_FLOAT_EQ(pl.scaleX, 3);
    EXPECT_FLOAT_EQ(pl.scaleY, 2);
    EXPECT_FLOAT_EQ(pl.alpha, 0.5f);  // the pool's alpha does not apply

    Ref<TParticle> free = pool->GetEmptyParticle(3);
    free->x = 10;
    pl = free->Placement();
    EXPECT_FLOAT_EQ(pl.x, 10);
    EXPECT_FLOAT_EQ(pl.scaleX, 1);
    // Unlocked, the particle's alpha of 1 is multiplied by the pool's 0.3 instead.
    EXPECT_FLOAT_EQ(pl.alpha, 0.3f);

    // A locked particle whose pool has no lock object is drawn unlocked.
    pool->SetLockObject(nullptr);
    pl = locked->Placement();
    EXPECT_FLOAT_EQ(pl.x, 10);
    EXPECT_FLOAT_EQ(pl.alpha, 0.3f);
}

TEST_F(PoolTest, AFreedPoolLetsGoOfItsParticles) {
    auto pool = Pool(3);
    // This reference keeps the particle alive after the pool has let go of it, so its link to the
    // pool can be checked.
    Ref<TParticle> kept = pool->GetEmptyParticle(3);
    pool->Free();
    EXPECT_EQ(pool->Size(), 0);
    EXPECT_EQ(kept->Package, nullptr);
    kept->Destroy();  // harmless now
    EXPECT_EQ(pool->GetEmptyParticle(3), nullptr);
}

}  // namespace
}  // namespace particletest

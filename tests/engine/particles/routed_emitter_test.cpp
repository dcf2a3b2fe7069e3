// The routed emitter: particles on their routes, start points, and routes that data leaves empty.
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "tests/engine/particles/particles_fixture.h"

namespace particletest {
namespace {

using eg::New;
using eg::Ref;
using eg::TRoutedEmitter;
using eg::TRoutedParticle;

// Answers GetRandomDim2 with a fixed point, so that a test can work out the exact start of a
// particle beforehand.
struct FixedPoint : eg::TEmittShape {
    float px = 0, py = 0;
    int GetRandomDim2(eg::TDim& dim) override {
        dim.x = px;
        dim.y = py;
        return 0;
    }
};

class RoutedEmitterTest : public ParticleTest {
protected:
    // Equal life bounds give each particle a life of exactly 1000, so the number of draws alone
    // decides how far along its route it is.
    Ref<TRoutedEmitter> Started(int count = 10) {
        auto e = eg::CreateRoutedEmitter();
        e->Counter = count;
        e->LifeTimeMin = e->LifeTimeMax = 1000;
        e->Start();
        return e;
    }
    static Ref<TRoutedParticle> Emit(TRoutedEmitter& e) { return eg::Cast<TRoutedParticle>(e.EmitParticle(0)); }
};

TEST_F(RoutedEmitterTest, TheDefaultRouteKeepsParticlesOnTheirStartPoints) {
    auto e = Started();
    e->x = 40;
    e->y = 30;
    ASSERT_EQ(e->Routes.size(), 1u);
    auto p = Emit(*e);
    for (int i = 0; i < 30; ++i) {
        e->Draw();
        EXPECT_FLOAT_EQ(p->x, 40);
        EXPECT_FLOAT_EQ(p->y, 30);
    }
}

TEST_F(RoutedEmitterTest, AParticleFollowsItsRouteOverItsLife) {
    auto e = Started();
    e->Routes = {eg::CreateSimpleAppTrack(0, 0, 100, 0)};
    e->Rotation = 45;  // routes are not turned with the emitter
    auto p = Emit(*e);
    // Thirty draws are half of the life of 1000, which lasts sixty frames here, so x stands at 50
    // on the way from 0 to 100. Thirty more bring it to the end.
    for (int i = 0; i < 30; ++i) e->Draw();
    EXPECT_NEAR(p->x, 50, 0.01);
    EXPECT_NEAR(p->y, 0, 0.01);
    for (int i = 0; i < 30; ++i) e->Draw();
    EXPECT_NEAR(p->x, 100, 0.01);
}

TEST_F(RoutedEmitterTest, TheShapePointIsCutButTheEmitterPositionIsNot) {
    auto e = Started();
    auto shape = New<FixedPoint>();
    shape->px = 3.9f;
    shape->py = -2.2f;
    e->EmittShape = shape;
    e->x = 50.7f;
    e->y = 20;
    auto p = Emit(*e);
    // The shape point loses its fraction toward zero before it is added: 3.9 becomes 3 and 50.7 +
    // 3 = 53.7, while -2.2 becomes -2 and 20 - 2 = 18. Rounding down would give 17.
    EXPECT_FLOAT_EQ(p->StartX, 53.7f);
    EXPECT_FLOAT_EQ(p->StartY, 18);

    // With a lock object the start is the cut shape point by itself: neither the emitter's 50.7
    // nor the object's 500 shows in the 3.
    auto lock = New<eg::TGameObject>();
    lock->x = 500;
    e->SetLockObject(lock);
    p = Emit(*e);
    EXPECT_FLOAT_EQ(p->StartX, 3);
    EXPECT_EQ(p->isLocked, 1);
}

TEST_F(RoutedEmitterTest, NoRouteOrAnEmptyRouteEmitsNothing) {
    auto e = Started();
    e->Routes.clear();
    EXPECT_EQ(e->EmitParticle(0), nullptr);
    e->Routes = {New<eg::TTrack>()};  // no keys
    EXPECT_EQ(e->EmitParticle(0), nullptr);
    // The list now holds a keyless track and a null pointer. Twenty tries let a pick that varies
    // land on both, and neither may yield or count a particle.
    e->Routes.push_back(nullptr);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(e->EmitParticle(0), nullptr);
    EXPECT_EQ(e->GetCounter(), 0);

    // The same through a block without "Track" entries and a running rate.
    auto bf = eg::CreateBlockFile("Object");
    eg::AddIntToBlock(bf, "Counter", 10);
    eg::AddIntToBlock(bf, "EmitPerSecond", 100);
    auto loaded = New<TRoutedEmitter>();
    loaded->LoadOwn(bf);
    EXPECT_TRUE(loaded->Routes.empty());
    // Time moves on before Update so that the running rate has something to emit; the empty route
    // list must still keep the count at 0.
    Advance(16);
    loaded->Update();
    loaded->Draw();
    EXPECT_EQ(loaded->GetCounter(), 0);
}

TEST_F(RoutedEmitterTest, RoutesAreSavedOneEntryEachAndComeBackInOrder) {
    auto e = eg::CreateRoutedEmitter();
    e->Routes = {eg::CreateSimpleAppTrack(0, 0, 10, 0), eg::CreateSimpleAppTrack(0, 0, 0, 20),
                 eg::CreateSimpleAppTrack(5, 5, 30, 30)};
    auto bf = eg::CreateBlockFile("Object");
    e->SaveEmitterClass(bf);
    EXPECT_EQ(eg::GetBlockFileEntrysList(bf, "Track").Count(), 3);
    auto back = New<TRoutedEmitter>();
    back->LoadEmitterClass(bf);
    ASSERT_EQ(back->Routes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back->Routes[i]->ToString(), e->Routes[i]->ToString()) << i;

    auto absent = New<eg::TTrack>();
    back->RemoveRoute(absent);
    EXPECT_EQ(back->Routes.size(), 3u);
    // Taking out the middle route closes the gap, so the former third route is expected at index
    // 1.
    back->RemoveRoute(back->Routes[1]);
    ASSERT_EQ(back->Routes.size(), 2u);
    EXPECT_EQ(back->Routes[1]->ToString(), e->Routes[2]->ToString());
}

}  // namespace
}  // namespace particletest

// Two-point particles: their curves of alpha, colour and position, attached curves taking over,
// and their launch into a particle-system emitter.
#include <cmath>

#include "tests/engine/particles/particles_fixture.h"

namespace particletest {
namespace {

using eg::New;
using eg::Ref;
using eg::TSysParticle;

class SysParticleTest : public ParticleTest {
protected:
    // A particle with every easing off, sampled at a life progress.
    static Ref<TSysParticle> Plain() {
        // With easing off, values run in a straight line over the life, which keeps the expected
        // numbers easy to work out.
        auto p = New<TSysParticle>();
        p->isAlphaSin = p->isScaleXSin = p->isScaleYSin = p->isRouteSin = p->isColorSin = p->isRotationSin = 0;
        return p;
    }
    // Sets the progress by hand and updates once, so that neither the clock nor an emitter plays a
    // part.
    static void At(TSysParticle& p, float life) {
        p.LifePer = life;
        p.OnUpdate();
    }
    Ref<eg::TParticleSystemEmitter> System(int count) {
        auto e = eg::CreateParticleSystemEmitter(count, nullptr);
        // One null image makes index 0 valid and each other index out of range.
        e->Images = {nullptr};
        return e;
    }
    // Launches a particle that heads for x2 = 100 over a life of 1000. Tests vary the image index,
    // and the blend decides in which list of the package the particle is counted.
    static Ref<TSysParticle> Launch(eg::TEmitter& e, int image = 0, int blend = 4) {
        return eg::CreateSysParticleStandard(e, image, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 0, 255, 255, 255, 0, 1, 1,
                                             1, 1, 1, 0, 0, blend, 0, 1000, 1, 1, 1, 1, 1, 1, 1, 1, 0);
    }
};

TEST_F(SysParticleTest, AFreshParticleHasEverySwitchOnAndNoTrack) {
    TSysParticle p;
    EXPECT_EQ(p.isAlphaSin + p.isAlphaBack + p.isScaleXSin + p.isScaleYSin + p.isUsingBothPoints + p.isRouteSin +
                  p.isColorSin + p.isRotationSin,
              8);
    EXPECT_EQ(p.Track, nullptr);
    EXPECT_EQ(p.GetClassString(), "ParticleSysEmitter");
}

TEST_F(SysParticleTest, AlphaGoesOutAndBackOrStraight) {
    struct Case {
        int back;
        // With the way back on, alpha rises during the first quarter, holds, and falls during the
        // last: 0.125 / 0.25 = 0.5, and (1 - 0.875) / 0.25 = 0.5. With it off, alpha runs from a1
        // to a2 over the entire life.
        float life, alpha;
    } cases[] = {{1, 0.0f, 0.0f},  {1, 0.125f, 0.5f}, {1, 0.25f, 1.0f}, {1, 0.74f, 1.0f},
                 {1, 0.875f, 0.5f}, {1, 1.0f, 0.0f},  {0, 0.5f, 0.5f},  {0, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        auto p = Plain();
        p->a1 = 0;
        p->a2 = 1;
        p->isAlphaBack = c.back;
        At(*p, c.life);
        EXPECT_NEAR(p->Alpha, c.alpha, 1e-5) << c.back << " at " << c.life;
    }
}

TEST_F(SysParticleTest, SineEasingRunsAheadAndColourIsCut) {
    auto p = Plain();
    p->isRotationSin = 1;
    p->rot2 = 100;
    p->r2 = 255;
    p->sx1 = 1;
    p->sx2 = 3;
    At(*p, 0.5f);
    // Easing follows a quarter sine wave: sin(45 degrees) * 100 = 70.71, ahead of the straight 50.
    EXPECT_NEAR(p->Rotation, 70.71f, 0.01);
    // Half of 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(p->Red, 127);
    EXPECT_NEAR(p->ScaleX, 2.0f, 1e-5);
}

TEST_F(SysParticleTest, PathsByTheirShape) {
    // Shape 1 bends the path by both middle points: 3/8 * 0 + 3/8 * 100 + 1/8 * 100 = 50. Shapes 0
    // and 2 use mx1 alone: 1/2 * mx1 + 1/4 * 100 gives 25 for 0 and 75 for 100. Shape -1 ignores
    // both 77s and goes straight to 50.
    struct Case {
        int shape;
        float mx1, mx2, x;
    } cases[] = {{1, 0, 100, 50}, {0, 0, 0, 25}, {0, 100, 0, 75}, {2, 0, 0, 25}, {-1, 77, 77, 50}};
    for (const auto& c : cases) {
        auto p = Plain();
        p->x2 = 100;
        p->mx1 = c.mx1;
        p->mx2 = c.mx2;
        p->isUsingBothPoints = c.shape;
        At(*p, 0.5f);
        EXPECT_NEAR(p->x, c.x, 1e-4) << c.shape << " " << c.mx1 << " " << c.mx2;
    }
}

TEST_F(SysParticleTest, AttachedCurvesTakeOverTheirQuantities) {
    auto p = Plain();
    // The particle's own values are set far from those of the curves, so a quantity that still
    // came from them would stand out.
    p->rot2 = 90;
    p->sx2 = 5;
    p->a1 = p->a2 = 0.1f;
    p->r1 = p->r2 = 10;
    p->x1 = p->x2 = 999;
    p->Transform = eg::CreateSimpleTransform(30, 30, 2, 2, 3, 3);
    p->Gradient = eg::CreateGradient({eg::CreateRGB(1, 2, 3, 0.75f, 0, 0)});
    p->Track = eg::CreateOneDimTrack(7, 8);
    p->StartX = 100;
    p->StartY = 200;
    At(*p, 0.5f);
    EXPECT_FLOAT_EQ(p->Rotation, 30);
    EXPECT_FLOAT_EQ(p->ScaleX, 2);
    EXPECT_FLOAT_EQ(p->ScaleY, 3);
    EXPECT_EQ(p->Red, 1);
    EXPECT_EQ(p->Blue, 3);
    EXPECT_FLOAT_EQ(p->Alpha, 0.75f);
    // A track gives offsets from the start point: 100 + 7 and 200 + 8. The particle's own 999
    // plays no part.
    EXPECT_FLOAT_EQ(p->x, 107);
    EXPECT_FLOAT_EQ(p->y, 208);
}

TEST_F(SysParticleTest, LaunchesIntoTheEmittersPool) {
    auto e = System(2);
    EXPECT_EQ(e->Package->Size(), 2);
    auto p = Launch(*e);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Blend, 4);
    // Blend 4 is counted in the package's light list, where blend 3 goes to the alpha list.
    EXPECT_EQ(e->Package->LightCount(), 1);
    EXPECT_FLOAT_EQ(p->x2, 100);
    EXPECT_EQ(p->LifeTime, 1000);
    EXPECT_NE(Launch(*e), nullptr);
    // The pool does not grow: once both particles are out, a launch returns null.
    EXPECT_EQ(Launch(*e), nullptr);

    auto none = System(0);
    EXPECT_EQ(Launch(*none), nullptr);
    EXPECT_EQ(eg::CreateSysParticlePre(*none, 0, nullptr, nullptr, nullptr, 3, 0, 100, 0), nullptr);

    auto other = System(1);
    EXPECT_EQ(eg::CreateSysParticlePre(*other, 0, New<eg::TTrack>(), nullptr, nullptr, 3, 0, 100, 0), nullptr);
    // A track without keys is refused without a particle being taken from the pool.
    EXPECT_EQ(other->Package->FreeCount(), 1);
}

TEST_F(SysParticleTest, AnImageIndexOutsideTheEmittersImagesTakesNoParticle) {
    auto e = System(3);
    // With a single image, 1 is already one past the end.
    for (int index : {1, -1, 1000000}) EXPECT_EQ(Launch(*e, index), nullptr) << index;
    EXPECT_EQ(e->Package->FreeCount(), 3);
    e->Images.clear();
    EXPECT_EQ(Launch(*e, 0), nullptr);
}

TEST_F(SysParticleTest, APoolOfAnotherKindGivesNothing) {
    auto e = eg::CreateStandardEmitter();
    e->Counter = 2;
    e->Images = {nullptr};
    e->Start();
    EXPECT_EQ(Launch(*e), nullptr);
    // The pool holds standard particles, which cannot serve as two-point ones. The launch must
    // notice this and leave both of them free.
    EXPECT_EQ(e->Package->FreeCount(), 2);
}

TEST_F(SysParticleTest, ARecycledParticleStartsWithoutTheCurvesOfItsLastLife) {
    auto e = System(1);
    auto track = eg::CreateOneDimTrack(5, 5);
    auto pre = eg::CreateSysParticlePre(*e, 0, track, eg::CreateDefaultGradient(), eg::CreateDefaultTransform(), 3,
                                        0, 0, 1);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->Track, track);
    EXPECT_EQ(pre->isLocked, 1);
    // Two draws are enough for this particle to end and go back to the pool of one, so the next
    // launch has to reuse it.
    e->Draw();
    e->Draw();
    ASSERT_EQ(e->Package->FreeCount(), 1);
    auto p = Launch(*e);
    ASSERT_EQ(p, pre);
    EXPECT_EQ(p->Track, nullptr);
    EXPECT_EQ(p->Transform, nullptr);
    EXPECT_EQ(p->Gradient, nullptr);
    e->Draw();
    EXPECT_GT(p->x, 0);  // it follows its own two points now
}

TEST_F(SysParticleTest, ParticleSystemEmittersAreMadeStartedAndSaveOnlyTheBase) {
    auto parent = New<eg::TGameObject>();
    auto e = eg::CreateParticleSystemEmitter(4, parent);
    EXPECT_EQ(e->isStarted, 1);
    EXPECT_EQ(e->GetParent(), parent);
    // The free list holds pointers to the base class; the cast shows that the pool was filled with
    // two-point particles at creation.
    for (eg::TParticle* p : e->Package->ListOf(eg::TParticlePackage::kFree))
        EXPECT_NE(dynamic_cast<TSysParticle*>(p), nullptr);
    EXPECT_EQ(e->GetType(), 12);
}

}  // namespace
}  // namespace particletest

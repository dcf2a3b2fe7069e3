// The standard emitter's particles: the emission cone, gravity and acceleration and their angles,
// locked starts, the pre-emission's movement steps and the emitter's block.
#include <cmath>
#include <set>

#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "tests/engine/particles/particles_fixture.h"
#include "engine/base/base_state.h"

namespace particletest {
namespace {

using eg::New;
using eg::Ref;
using eg::TStandardEmitter;
using eg::TStandardParticle;

// A shape that always answers the same point.
struct FixedShape : eg::TEmittShape {
    float px = 0, py = 0;
    // The object is ignored, so neither its rotation nor its scale can move the point and the
    // expected starts stay simple sums.
    int GetRandomDim(eg::TDim& dim, const eg::TAppObj&) override {
        dim.x = px;
        dim.y = py;
        return 0;
    }
    int GetRandomDim2(eg::TDim& dim) override { return GetRandomDim(dim, eg::TAppObj()); }
};

class StandardEmitterTest : public ParticleTest {
protected:
    // Makes a running emitter whose particles live 10000, long enough to outlast the few frames
    // drawn in these tests. The count bounds how many particles can be emitted before one has to
    // be freed.
    Ref<TStandardEmitter> Started(int count = 200) {
        auto e = eg::CreateStandardEmitter();
        e->Counter = count;
        e->LifeTimeMin = e->LifeTimeMax = 10000;
        e->Start();
        return e;
    }
    static Ref<TStandardParticle> Emit(TStandardEmitter& e) {
        return eg::Cast<TStandardParticle>(e.EmitParticle(0));
    }
};

TEST_F(StandardEmitterTest, ANewEmitterSprinklesUpwardInAConeOf32Degrees) {
    auto e = Started();
    // Takes exactly as many particles as the pool holds, which lets the line after the loop find
    // it empty.
    for (int i = 0; i < 200; ++i) {
        auto p = Emit(*e);
        ASSERT_NE(p, nullptr);
        float speed = std::hypot(p->vx, p->vy);
        EXPECT_LE(speed, 1.0f + 1e-5f);
        // A vector this short has no dependable direction, so only its speed is checked.
        if (speed < 1e-3f) continue;
        float angle = static_cast<float>(std::atan2(p->vy, p->vx) * 180.0 / M_PI);
        // The cone is centred on -90 degrees, which is up because y grows downward, and reaches 16
        // to each side: -106 to -74, with 0.01 left for rounding.
        EXPECT_GE(angle, -106.01f);
        EXPECT_LE(angle, -73.99f);
    }
    EXPECT_EQ(Emit(*e), nullptr);  // the pool is spent
}

TEST_F(StandardEmitterTest, GravityPullsOncePerFrameWhateverTheFrameFactor) {
    auto e = Started();
    e->Gravity = 10;
    e->GravityAngle = 90;
    // Without a starting push the velocity comes from gravity alone.
    e->EmitForceStart = e->EmitForceEnd = 0;
    auto p = Emit(*e);
    // A gravity of 10 becomes a pull of 1 per frame, a tenth of the setting.
    EXPECT_FLOAT_EQ(p->Force, 1.0f);
    EXPECT_EQ(p->ForceAngle, 90);
    eg::baseState.delta = 0.5f;
    e->Draw();
    EXPECT_NEAR(p->vy, 1.0f, 1e-5);
    e->Draw();
    EXPECT_NEAR(p->vy, 2.0f, 1e-5);
    // The position moves before the pull is added. The first draw moves by 0 and makes vy 1, the
    // second moves by 1 * 0.5 and makes vy 2, hence 0.5; pulling first would give 1.5.
    EXPECT_NEAR(p->y, 0.5f, 1e-5);  // the position step is scaled
}

TEST_F(StandardEmitterTest, DirectionsAreBroughtIntoTheTables) {
    struct Case {
        float gravityAngle, accelerationAngle;
        int force, acc;
    } cases[] = {{450, 0, 90, 0}, {-90, 720, 270, 360}, {720, -10.7f, 360, 350}, {1e9f, -1e9f, 280, 80}};
    for (const auto& c : cases) {
        auto e = Started(1);
        e->GravityAngle = c.gravityAngle;
        e->AccelerationAngle = c.accelerationAngle;
        // No spread, so that the acceleration angle is not random and can be compared exactly.
        e->AccelerationWide = 0;
        auto p = Emit(*e);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->ForceAngle, c.force) << c.gravityAngle;
        EXPECT_EQ(p->AccAngle, c.acc) << c.accelerationAngle;
    }
}

TEST_F(StandardEmitterTest, AccelerationPushesAlongItsAngleScaledByTheFrame) {
    auto e = Started();
    e->EmitForceStart = e->EmitForceEnd = 0;
    e->AccelerationStart = e->AccelerationEnd = 2;
    e->AccelerationAngle = 0;
    e->AccelerationWide = 0;
    auto p = Emit(*e);
    EXPECT_NEAR(p->AccX, 2.0f, 1e-5);
    EXPECT_NEAR(p->AccY, 0.0f, 1e-5);
    eg::baseState.delta = 0.5f;
    e->Draw();
    // Unlike gravity, acceleration is scaled by the frame factor: 2 * 0.5 = 1 after one draw.
    EXPECT_NEAR(p->vx, 1.0f, 1e-5);
}

TEST_F(StandardEmitterTest, ParticlesStartFromTheEmitterOrRelativeToTheLockedObject) {
    auto e = Started();
    auto shape = New<FixedShape>();
    shape->px = 2.5f;
    e->EmittShape = shape;
    e->x = 130;
    e->y = 90;
    auto p = Emit(*e);
    // The shape's 2.5 is cut to 2 before it is added, so 130 + 2 = 132.
    EXPECT_FLOAT_EQ(p->x, 132);
    EXPECT_FLOAT_EQ(p->y, 90);
    EXPECT_EQ(p->isLocked, 0);

    auto lock = New<eg::TGameObject>();
    lock->x = lock->y = 100;
    e->SetLockObject(lock);
    p = Emit(*e);
    // With a lock object the start is stored relative to it: 130 + 2 - 100 = 32, and 90 - 100 =
    // -10.
    EXPECT_FLOAT_EQ(p->x, 32);
    EXPECT_FLOAT_EQ(p->y, -10);
    EXPECT_EQ(p->isLocked, 1);
}

TEST_F(StandardEmitterTest, SetLifeRunsTheMovementOfThatPartOfTheLife) {
    struct Case {
        float life;
        int lifeTime, steps;
    } cases[] = {{0.5f, 2000, 61}, {0.0f, 5000, 1}, {0.25f, 1000, 16}};
    for (const auto& c : cases) {
        auto p = New<TStandardParticle>();
        // One unit per step turns x into a counter of the movement steps taken.
        p->vx = 1;
        // The steps are the frames of the elapsed life at 60 a second, plus one: half of 2000 is
        // 1000, or 60 frames, so 61; a quarter of 1000 is 250, or 15 frames, so 16. Even a life of
        // 0 runs one step.
        p->SetLife(c.life, c.lifeTime);
        EXPECT_FLOAT_EQ(p->x, static_cast<float>(c.steps)) << c.life << " of " << c.lifeTime;
        EXPECT_FLOAT_EQ(p->LifePer, c.life);
    }
}

TEST_F(StandardEmitterTest, CurvesAreHandedOutAtRandomOrNotAtAll) {
    auto e = Started();
    EXPECT_EQ(Emit(*e)->Transform, nullptr);
    auto g1 = eg::CreateDefaultGradient(), g2 = eg::CreateAlpha1to0Gradient();
    e->AddGradient(g1);
    e->AddGradient(g2);
    int first = 0;
    for (int i = 0; i < 100; ++i) {
        auto p = Emit(*e);
        EXPECT_EQ(p->Transform, nullptr);
        ASSERT_TRUE(p->Gradient == g1 || p->Gradient == g2);
        first += p->Gradient == g1;
    }
    // With two equally likely gradients 50 of 100 are expected, with a standard deviation of 5.
    // The bounds lie five deviations away, so chance hardly ever breaks them.
    EXPECT_GT(first, 25);
    EXPECT_LT(first, 75);
}

TEST_F(StandardEmitterTest, ARecycledParticleForgetsItsCurvesAndPull) {
    // A pool of one forces the second emission to take the same object again.
    auto e = Started(1);
    e->AddTransform(eg::CreateDefaultTransform());
    e->Gravity = 5;
    auto p = Emit(*e);
    ASSERT_NE(p->Transform, nullptr);
    p->Destroy();
    // The emitter loses its curves and gravity between the two lives, so whatever the particle
    // still had of them could only be left over from the first.
    e->Transforms.clear();
    e->Gravity = 0;
    auto again = Emit(*e);
    ASSERT_EQ(again, p);
    EXPECT_EQ(again->Transform, nullptr);
    EXPECT_FLOAT_EQ(again->Force, 0);
}

TEST_F(StandardEmitterTest, TheBlockHoldsEmissionGravityAndAcceleration) {
    auto e = eg::CreateStandardEmitter();
    e->EmitRotation = -45;
    e->EmitForceEnd = 3;
    e->Gravity = 7;
    e->GravityAngle = 80;
    e->AccelerationWide = 12;
    e->AddTransform(eg::CreateDefaultTransform());
    e->AddTransform(eg::CreateSimpleTransform(0, 90, 1, 2, 1, 2));
    e->AddGradient(eg::CreateDefaultGradient());
    auto bf = eg::CreateBlockFile("Object");
    e->SaveEmitterClass(bf);
    std::vector<std::string> curves;
    // Collects the curve entries in the order they stand in the block: transforms first, then
    // gradients.
    for (const auto& c : bf->SubFiles)
        if (c->name == "Transform" || c->name == "Gradient") curves.push_back(c->name);
    EXPECT_EQ(curves, (std::vector<std::string>{"Transform", "Transform", "Gradient"}));

    auto back = New<TStandardEmitter>();
    back->LoadEmitterClass(bf);
    EXPECT_FLOAT_EQ(back->EmitRotation, -45);
    EXPECT_FLOAT_EQ(back->EmitRotationWide, 32);
    EXPECT_FLOAT_EQ(back->EmitForceEnd, 3);
    EXPECT_FLOAT_EQ(back->GravityAngle, 80);
    EXPECT_FLOAT_EQ(back->AccelerationWide, 12);
    ASSERT_EQ(back->Transforms.size(), 2u);
    // The second transform is compared by its text because loading builds a new object.
    EXPECT_EQ(back->Transforms[1]->ToString(), e->Transforms[1]->ToString());
    EXPECT_EQ(back->Gradients.size(), 1u);

    // Missing values read as 0, not as the defaults; a block without curves keeps the lists.
    auto bare = eg::CreateBlockFile("Object");
    back->LoadEmitterClass(bare);
    EXPECT_FLOAT_EQ(back->EmitRotationWide, 0);
    EXPECT_FLOAT_EQ(back->Gravity, 0);
    EXPECT_EQ(back->Transforms.size(), 2u);
}

TEST_F(StandardEmitterTest, ACopyHasItsOwnCurvesAndShape) {
    auto e = eg::CreateStandardEmitter();
    e->Counter = 77;
    e->EmitPerSecond = 0;
    e->Gravity = 3;
    e->EmittShape->Width = 40;
    e->AddTransform(eg::CreateSimpleTransform(0, 90, 1, 2, 1, 2));
    auto copy = eg::Cast<TStandardEmitter>(e->Copy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Counter, 77);
    EXPECT_FLOAT_EQ(copy->Gravity, 3);
    // The shape must be a new object with the same size; sharing it would let a change to the copy
    // resize the original.
    ASSERT_NE(copy->EmittShape, e->EmittShape);
    EXPECT_FLOAT_EQ(copy->EmittShape->Width, 40);
    ASSERT_EQ(copy->Transforms.size(), 1u);
    ASSERT_NE(copy->Transforms[0], e->Transforms[0]);
    // Changing one point of the copied curve tests that the copy goes down to the points and does
    // not stop at the list.
    copy->Transforms[0]->tfr[0]->sx = 9;
    EXPECT_NE(e->Transforms[0]->tfr[0]->sx, 9);
}

}  // namespace
}  // namespace particletest

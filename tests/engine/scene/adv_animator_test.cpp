// The controller animator: channel values set into the world state under the parent's scale and
// alpha, copies, the file form and its errors.
#include "tests/engine/scene/scene_fixture.h"

#include <functional>

#include "engine/services/timers.h"
#include "engine/data/blockpath.h"
#include "engine/scene/adv_anim.h"
#include "engine/values/controller.h"

using namespace eg;

namespace {

// Plays animations on a child at x 10 under a parent at (50, 50) with scale 2 and alpha 0.5, and
// checks the world values the child has after the parent's CalculateChildren pass. A channel holds
// a controller, and the one built here has the same value at 0 and at 1, so the results don't
// depend on how far the clock has run. Other tests need no pass: they compare a copied or reloaded
// animator with its source, or read the collected reports.
Ref<TAppController> Constant(float v) { return CreateAppController({CreateCVS(v, 0), CreateCVS(v, 1)}); }

class AdvAnimator : public scenetest::SceneTest {
protected:
    // With no channel in play the child's world x is 50 + 10 * 2 = 70 and its alpha is 0.5. The
    // tests use these two numbers to show that a quantity was left alone.
    void SetUp() override {
        SceneTest::SetUp();
        parent = New<TGameObject>();
        parent->Dim->x = parent->Dim->y = 50;
        parent->TFR->sx = parent->TFR->sy = 2;
        parent->RGB->a = 0.5f;
        o = New<TGameObject>();
        o->Dim->x = 10;
        parent->AddChild(o);
        o->AdvAnimator = CreateAppAdvAnimator(o);
    }
    // Fills one slot of Cv and leaves the others empty. The animation is also appended to the
    // child's animator, so repeated calls pile up entries that share the id 1 and the name "A".
    Ref<TAdvAnim> OneChannel(int channel, float v) {
        auto a = CreateAdvAnim(1, "A");
        a->Cv[static_cast<size_t>(channel)] = Constant(v);
        o->AdvAnimator->AddAnim(a);
        return a;
    }
    Ref<TGameObject> parent, o;
};

TEST_F(AdvAnimator, EachChannelSetsItsQuantityUnderTheParent) {
    struct Case {
        int channel;
        float value;
        std::function<float(TGameObject&)> read;
        float want;
    };
    // Position and scale are multiplied by the parent's 2 and alpha by its 0.5, so 1.5 gives 3 and
    // 0.5 gives 0.25. Colours drop their fraction: 127.9 becomes 127, and -0.5 becomes 0.
    const Case cases[] = {
        {0, 100, [](TGameObject& g) { return g.x; }, 200},  // scaled, the parent's position not added
        {1, 30, [](TGameObject& g) { return g.y; }, 60},
        {2, 15, [](TGameObject& g) { return g.Rotation; }, 15},
        {3, 1.5f, [](TGameObject& g) { return g.ScaleX; }, 3},
        {4, 0.25f, [](TGameObject& g) { return g.ScaleY; }, 0.5f},
        {5, 127.9f, [](TGameObject& g) { return float(g.ColorRed); }, 127},
        {6, -0.5f, [](TGameObject& g) { return float(g.ColorGreen); }, 0},
        {7, 3.7f, [](TGameObject& g) { return float(g.ColorBlue); }, 3},
        {8, 0.5f, [](TGameObject& g) { return g.Alpha; }, 0.25f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.channel);
        o->AdvAnimator->Anims.clear();
        o->AdvAnimator->PlayTheAnim(OneChannel(c.channel, c.value), 1000, 0);
        parent->CalculateChildren();
        EXPECT_FLOAT_EQ(c.read(*o), c.want);
        // An empty channel must not write a zero over the calculated value, so x stays 70 in the
        // rows that drive something else.
        if (c.channel != 0) {
            EXPECT_FLOAT_EQ(o->x, 70);  // the others as calculated
        }
        if (c.channel != 8) {
            EXPECT_FLOAT_EQ(o->Alpha, 0.5f);
        }
    }
}

TEST_F(AdvAnimator, TheAnimatorTakesPrecedence) {
    o->AdvAnimator->PlayTheAnim(OneChannel(0, 100), 1000, 0);
    // A plain animator suppresses the channels even with no animation of its own: x is 70, not the
    // 200 that channel 0 would give.
    o->Animator = CreateAppAnimator(o);
    parent->CalculateChildren();
    EXPECT_FLOAT_EQ(o->x, 70);
    EXPECT_EQ(o->isAnimatingNow(), 0);  // only the animator is asked
}

TEST_F(AdvAnimator, ACopyKeepsNumbersAndDefaultsToItsOwnCopy) {
    for (int i = 1; i <= 3; ++i) o->AdvAnimator->AddAnim(CreateAdvAnim(i * 10, "A" + std::to_string(i)));
    o->AdvAnimator->Anims[1]->Cv[8] = Constant(0.5f);
    o->AdvAnimator->DefaultAnim = o->AdvAnimator->Anims[1];
    auto c = o->AdvAnimator->Copy();
    ASSERT_EQ(c->Anims.size(), 3u);
    EXPECT_EQ(c->Anims[2]->Id, 30);
    EXPECT_EQ(c->DefaultAnim, c->Anims[1]);
    // The controllers are copied as well, so changing a channel of the copy can't reach the
    // source.
    EXPECT_NE(c->Anims[1]->Cv[8], o->AdvAnimator->Anims[1]->Cv[8]);
    EXPECT_FLOAT_EQ(c->Anims[1]->GetValue(8, 0.3f), 0.5f);
}

TEST_F(AdvAnimator, TheBlockKeepsChannelsAndTheLastDefaultOfItsName) {
    auto a = OneChannel(5, 200);
    a->Cv[2] = Constant(45);
    a->StandardPlayTime = 300;
    // OneChannel has already put "A" at index 0, so this one lands at index 1 with a name that
    // differs in letter case alone.
    o->AdvAnimator->AddAnim(CreateAdvAnim(2, "a"));
    auto bf = CreateBlockFile("AdvAnimator");
    o->AdvAnimator->DefaultAnim = a;
    o->AdvAnimator->Save(bf);
    auto back = CreateAppAdvAnimator(o);
    back->Load(bf);
    ASSERT_EQ(back->Anims.size(), 2u);
    EXPECT_EQ(back->Anims[0]->Name, "A");
    EXPECT_EQ(back->Anims[0]->StandardPlayTime, 1000);  // not kept in files
    EXPECT_FLOAT_EQ(back->Anims[0]->GetValue(5, 0.5f), 200);
    EXPECT_FLOAT_EQ(back->Anims[0]->GetValue(2, 0.5f), 45);
    EXPECT_FALSE(back->Anims[0]->Cv[0]);
    // The default is stored by name and matched in any letter case, with the last match winning.
    // Saving "A" therefore brings back the second animation.
    EXPECT_EQ(back->DefaultAnim, back->Anims[1]);  // both are named "a"
}

TEST_F(AdvAnimator, WhatMatchesNothingIsAnError) {
    o->AdvAnimator->PlayTheAnim(OneChannel(8, 1), 1000, 0);
    o->AdvAnimator->PlayAnimInd(4, 100, 0);
    o->AdvAnimator->PlayAnim("Z", 100, 0);
    // The whole list is compared, so the valid play before the two failed lookups must have
    // reported nothing.
    EXPECT_EQ(reports.Lines(), (std::vector<std::string>{"ERROR: Animation at index '4' not found!",
                                                         "ERROR: Animation 'Z' not founed!"}));
    EXPECT_EQ(o->AdvAnimator->CurrAnim, o->AdvAnimator->Anims[0]);
}

TEST_F(AdvAnimator, RotatingAPointAboutTheOrigin) {
    TAppAdvAnimator& a = *o->AdvAnimator;
    // The second call is given zeros yet must return 10, the y of (10, 0) turned by 90 degrees. It
    // relies on the point left by the first call, so X has to come before Y.
    const float x = a.CountRotatedX(10, 0, 90);
    const float y = a.CountRotatedY(0, 0, 90);
    EXPECT_NEAR(x, 0, 1e-4);
    EXPECT_NEAR(y, 10, 1e-4);
}

}  // namespace

// The animator: playing by name, number and index on the application clock, looping and ending,
// pausing, copies and the Animator block.
#include "tests/engine/scene/scene_fixture.h"

#include <cmath>
#include <functional>

#include "engine/services/timers.h"
#include "engine/data/blockpath.h"
#include "engine/values/appanim.h"
#include "engine/values/track.h"

using namespace eg;

namespace {

// Drives an animator by hand: a play call picks an animation and starts its timer, the application
// clock is moved on, and the object's Calculate turns the timer's progress into an offset on its
// position. With the object at x 10 and a slide of 100, x is 10 + 100 * Per throughout. The class
// here counts the OnAnimEnd calls, which shows how often an end is reported. Time passes in fixed
// frames, and the clock must move before each Calculate for that frame to see the new progress.
class TEndCounter : public TGameObject {
public:
    int Ends = 0;
    int OnAnimEnd() override { return ++Ends; }
};

// An animation sliding its object 100 to the right over its play time.
Ref<TAppAnim> Slide(int id, const std::string& name) {
    auto a = CreateAppAnim(id, name);
    a->Track = CreateSimpleAppTrack(0, 0, 100, 0);
    return a;
}

class Animator : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        o = New<TEndCounter>();
        o->Dim->x = 10;
        o->Animator = CreateAppAnimator(o);
        // Ids start at 1 and indexes at 0, so id 2 and index 1 are the same animation, and a
        // mix-up of the two lookups shows.
        o->Animator->AddAnim(Slide(1, "Slide"));
        o->Animator->AddAnim(Slide(2, "Back"));
    }
    // Frames of 100 ms, the object calculated in each.
    void Frames(int ms) {
        // A length that isn't a multiple of 100 is rounded up to a whole frame: 250 would run
        // three.
        for (int t = 0; t < ms; t += 100) {
            Advance(100);
            o->Calculate();
        }
    }
    TAppAnimator& A() { return *o->Animator; }
    Ref<TEndCounter> o;
};

TEST_F(Animator, ALoopedAnimationWrapsOnTheClockAndReportsEachEnd) {
    o->Calculate();
    A().PlayAnimInd(0, 1000, 1);
    EXPECT_FLOAT_EQ(o->x, 10);  // the first sample (progress 0) is applied at once
    // 2500 ms over a length of 1000 is two full turns and a half, hence two ends, Per 0.5 and x 10
    // + 50.
    Frames(2500);
    EXPECT_FLOAT_EQ(A().AnimTimer->Per, 0.5f);
    EXPECT_FLOAT_EQ(o->x, 60);
    EXPECT_EQ(o->Ends, 2);
    EXPECT_EQ(A().isAnimatingNow(), 1);
}

TEST_F(Animator, AnAnimationPlayedOnceStaysAtItsEnd) {
    A().PlayAnim("sLIDE", 500, 0);  // names match in any letter case
    EXPECT_EQ(A().CurrAnim, A().Anims[0]);
    Frames(400);
    EXPECT_EQ(A().isAnimatingNow(), 1);
    EXPECT_EQ(A().isAnimEnd(), 0);
    Frames(100);
    EXPECT_EQ(A().isAnimEnd(), 1);
    EXPECT_EQ(A().isAnimatingNow(), 0);
    EXPECT_FLOAT_EQ(o->x, 110);
    Frames(300);
    EXPECT_FLOAT_EQ(o->x, 110);
    // The step that arrives at 500 ms doesn't report. Those at 600, 700 and 800 ms do, which makes
    // three.
    EXPECT_EQ(o->Ends, 3);  // at each later step
    // Stopping takes the offset away, and the next Calculate puts the object back at its own x of
    // 10.
    A().Stop();
    o->Calculate();
    EXPECT_FLOAT_EQ(o->x, 10);
    EXPECT_EQ(A().isAnimatingNow(), 0);
}

TEST_F(Animator, WhatMatchesNoAnimationWarnsAndChangesNothing) {
    A().PlayAnimInd(1, 1000, 0);
    Frames(300);
    const struct {
        std::function<void()> play;
        std::string warning;
    } cases[] = {
        {[&] { A().PlayAnim("Spin", 100, 0); }, "Animation 'Spin' not founed!"},
        {[&] { A().PlayAnimId(7, 100, 0); }, "Animation with id '7' not found!"},
        {[&] { A().PlayAnimInd(2, 100, 0); }, "Animation at index '2' not found!"},
        {[&] { A().PlayAnimInd(-1, 100, 0); }, "Animation at index '-1' not found!"},
    };
    for (auto& c : cases) {
        // Cleared for each case, so the comparison below sees this case's warning alone.
        reports.Clear();
        c.play();
        EXPECT_EQ(reports.Lines(), std::vector<std::string>{"WARNING: " + c.warning});
        EXPECT_EQ(A().CurrAnim, A().Anims[1]);
        // The clock stands still in this loop, so 300 of 1000 ms must still read 0.3. A failed
        // call that restarted the timer would show here as 0.
        EXPECT_FLOAT_EQ(A().AnimTimer->Per, 0.3f);
    }
}

TEST_F(Animator, ATimeOfZeroTakesTheAnimationsOwnAndNoLengthEndsAtOnce) {
    A().Anims[1]->StandardPlayTime = 400;
    // Id 2 is Anims[1], and the time of 0 makes it run for the 400 ms set above.
    A().PlayAnimId(2, 0, 0);
    Frames(300);
    EXPECT_EQ(A().isAnimEnd(), 0);
    Frames(100);
    EXPECT_EQ(A().isAnimEnd(), 1);

    // Read from a file without "StandardPlayTime": no length at all, even looped.
    auto bf = CreateBlockFile("Animator");
    auto anim = CreateBlockFile("Anim", bf);
    AddStringToBlock(anim, "Name", "Blink");
    AddStringToBlock(anim, "Track", Slide(0, "")->Track->ToString());
    // Loading replaces the two slides, which is why one animation is left.
    A().Load(bf);
    ASSERT_EQ(A().Anims.size(), 1u);
    EXPECT_EQ(A().Anims[0]->StandardPlayTime, 0);
    o->Ends = 0;
    // The time given and the animation's own are both 0. The looping flag doesn't help: the
    // animation counts as ended at once and holds the full offset, 10 + 100.
    A().PlayAnimInd(0, 0, 1);
    EXPECT_EQ(A().isAnimEnd(), 1);
    Frames(200);
    // Progress over a length of 0 must not be worked out by a plain division, which would put an
    // infinity or NaN into the position.
    EXPECT_TRUE(std::isfinite(o->x));
    EXPECT_FLOAT_EQ(o->x, 110);
    EXPECT_EQ(o->Ends, 2);
}

TEST_F(Animator, PausingFreezesTheProgressUntilResumed) {
    A().PlayAnimInd(0, 1000, 0);
    Frames(200);
    A().Pause();
    Frames(300);
    EXPECT_FLOAT_EQ(A().AnimTimer->Per, 0.2f);
    // The second call resumes. The 300 ms spent paused are left out, so the next frame goes from
    // 0.2 to 0.3 and not to 0.6.
    A().Pause();
    Frames(100);
    EXPECT_FLOAT_EQ(A().AnimTimer->Per, 0.3f);
}

TEST_F(Animator, StartPlaysTheDefaultAnimation) {
    A().Start();
    EXPECT_FALSE(A().CurrAnim);  // none chosen
    A().DefaultAnim = A().Anims[1];
    A().Anims[1]->StandardPlayTime = 200;
    A().isDefaultAnimLooped = 1;
    A().Start();
    EXPECT_EQ(A().CurrAnim, A().Anims[1]);
    // 300 ms over the default's own 200 is one and a half turns, so the loop stands at 0.5.
    Frames(300);
    EXPECT_FLOAT_EQ(A().AnimTimer->Per, 0.5f);
    EXPECT_EQ(A().isLooped, 1);
}

TEST_F(Animator, ACopyHasItsOwnAnimationsAndItsOwnDefault) {
    A().DefaultAnim = A().Anims[1];
    A().isDefaultAnimRandom = 1;
    A().PlayAnimInd(0, 1000, 0);
    auto c = A().Copy();
    ASSERT_EQ(c->Anims.size(), 2u);
    EXPECT_NE(c->Anims[0], A().Anims[0]);
    EXPECT_EQ(c->Anims[1]->Name, "Back");
    // The default is pointed at the matching entry of the copy. Keeping the source's pointer would
    // tie the copy to an animation outside its own list.
    EXPECT_EQ(c->DefaultAnim, c->Anims[1]);
    EXPECT_EQ(c->isDefaultAnimRandom, 1);
    // What is being played isn't copied, nor is the link to the object: a copy starts idle and
    // belongs to no object.
    EXPECT_FALSE(c->CurrAnim);
    EXPECT_FALSE(c->GetObj());
    EXPECT_NE(c->AnimTimer, A().AnimTimer);
}

TEST_F(Animator, TheBlockReadsBackWithTheDefaultByName) {
    A().DefaultAnim = A().Anims[1];
    A().isDefaultAnimLooped = 1;
    auto bf = CreateBlockFile("Animator");
    A().Save(bf);
    EXPECT_EQ(GetBFString(bf, "DefaultAnim"), "Back");
    auto back = CreateAppAnimator(o);
    back->Load(bf);
    ASSERT_EQ(back->Anims.size(), 2u);
    EXPECT_EQ(back->Anims[0]->Name, "Slide");
    EXPECT_EQ(back->Anims[1]->Id, 2);
    EXPECT_EQ(back->DefaultAnim, back->Anims[1]);
    EXPECT_EQ(back->isDefaultAnimLooped, 1);
    EXPECT_EQ(back->isDefaultAnimRandom, 0);
}

TEST_F(Animator, AFreedAnimatorPlaysNothing) {
    A().PlayAnimInd(0, 1000, 0);
    // After this the play, start and pause calls have no effect, and the object is calculated as
    // if it had no animator, at x 10.
    A().Free();
    A().Start();
    A().Pause();
    A().PlayAnimInd(0, 100, 0);
    Frames(200);
    EXPECT_EQ(A().isAnimEnd(), 0);
    EXPECT_EQ(A().isAnimatingNow(), 0);
    EXPECT_FLOAT_EQ(o->x, 10);
}

}  // namespace

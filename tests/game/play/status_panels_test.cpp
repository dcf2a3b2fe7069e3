// The level, mistakes and star panels around the board.
#include <cmath>

#include "engine/data/txtfile.h"
#include "game/player/profile.h"
#include "tests/game/play/board_effects_fixture.h"
#include "engine/base/base_state.h"

namespace {

using playtest::BoardEffectsTest;

// Builds a stars panel in code, with three stars and a 3 by 3 level, and drives it without the
// screen file. Tests set StarsLost themselves, because the panel only reads it and does not count
// the mistakes.
class StatusPanels : public BoardEffectsTest {
public:
    eg::Ref<eg::TStarsPanel> stars;
    eg::Ref<eg::TMosaicsLevel> level;

    void SetUp() override {
        BoardEffectsTest::SetUp();
        level = PlayGrid(3, 3);
        stars = eg::New<eg::TStarsPanel>();
        stars->Name = "StarsPanel";
        // The stars rest in holders of their own, as the screen file places them.
        for (int i = 1; i <= 3; ++i) {
            auto holder = eg::New<eg::TGameObject>();
            auto star = eg::New<eg::TGameStar>();
            star->Name = "Star-" + std::to_string(i);
            // With a holder between panel and star, the setup has to search below its direct
            // children. It also makes (0, 0) the resting place of each star, which the reset
            // checks rely on.
            holder->AddChild(star);
            stars->AddChild(holder);
        }
        game->AddChild(stars);
        // Must come after the stars are added, since this is where the panel looks them up by
        // name.
        stars->OnSetup();
    }
    // Which stars are switched on, Star-1 first.
    std::vector<int> Shown() {
        std::vector<int> on;
        for (auto& s : stars->Stars) on.push_back(s->isEnabled);
        return on;
    }
    // Falling flags, Star-1 first. A falling star is still switched on, so this is independent of
    // Shown.
    std::vector<int> Dropping() {
        std::vector<int> d;
        for (auto& s : stars->Stars) d.push_back(s->isDropping);
        return d;
    }
};

TEST_F(StatusPanels, FindsItsStarsByName) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(stars->Stars[i]);
        EXPECT_EQ(stars->Stars[i]->Name, "Star-" + std::to_string(i + 1));
    }
}

TEST_F(StatusPanels, MistakesDropTheRightThenLeftThenMiddleStarAndThenNone) {
    struct Case {
        int starsLost;
        std::vector<int> dropping;
    };
    // StarsLost is the number lost before this mistake. With 0 the right star (Star-3) drops, with
    // 1 the left (Star-1), with 2 the middle (Star-2), and from 3 on there is none left.
    const Case cases[] = {
        {0, {0, 0, 1}}, {1, {1, 0, 0}}, {2, {0, 1, 0}}, {3, {0, 0, 0}}, {4, {0, 0, 0}}, {7, {0, 0, 0}},
    };
    for (const auto& k : cases) {
        level->StarsLost = k.starsLost;
        // DropStar only sets a flag and leaves the others alone, so flags from the previous case
        // have to be cleared first.
        for (auto& s : stars->Stars) s->isDropping = 0;
        stars->DropStar(level);
        EXPECT_EQ(Dropping(), k.dropping) << "StarsLost " << k.starsLost;
    }
}

TEST_F(StatusPanels, ASequenceOfMistakesDropsEachStarOnce) {
    level->StarsLost = 0;
    std::vector<int> order;
    for (int mistake = 0; mistake < 5; ++mistake) {
        // The flags stay set from one mistake to the next, so a newly dropped star is found by
        // comparing before and after.
        auto before = Dropping();
        stars->DropStar(level);
        auto after = Dropping();
        for (int i = 0; i < 3; ++i)
            if (after[i] && !before[i]) order.push_back(i + 1);
        ++level->StarsLost;  // as the play screen does after the drop
    }
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(level->StarsLost, 5);
}

TEST_F(StatusPanels, AHandedOverLevelShowsTheStarsItStillHas) {
    struct Case {
        int starsLost;
        std::vector<int> shown;
    };
    // Follows the order in which stars drop: with one lost Star-3 is hidden, with two Star-1 as
    // well, so the middle star is the last to remain.
    const Case cases[] = {
        {0, {1, 1, 1}}, {1, {1, 1, 0}}, {2, {0, 1, 0}}, {3, {0, 0, 0}}, {4, {0, 0, 0}}, {5, {0, 0, 0}},
    };
    for (const auto& k : cases) {
        // A star still falling from the last level, off its place and turned.
        for (auto& s : stars->Stars) {
            s->Drop();
            s->Dim->x = 40;
            s->Dim->y = 300;
            s->TFR->Rotation = 75;
        }
        level->StarsLost = k.starsLost;
        stars->OnSetLevel(level);
        EXPECT_EQ(Shown(), k.shown) << "StarsLost " << k.starsLost;
        for (int i = 0; i < 3; ++i) {
            // A hidden star is not drawn, so only those shown must be back in place, upright and
            // no longer falling.
            if (!k.shown[i]) continue;
            auto& s = stars->Stars[i];
            EXPECT_EQ(s->isDropping, 0);
            EXPECT_EQ(s->Dim->x, 0.0f);
            EXPECT_EQ(s->Dim->y, 0.0f);
            EXPECT_EQ(s->TFR->Rotation, 0.0f);
        }
    }
}

TEST_F(StatusPanels, AContinuedLevelWithOneStarLostDropsStarOneNext) {
    level->StarsLost = 1;
    // With one star lost the panel hides Star-3, and the next drop must carry on from there with
    // Star-1 instead of starting over at the right.
    stars->OnSetLevel(level);
    stars->DropStar(level);
    EXPECT_EQ(Dropping(), (std::vector<int>{1, 0, 0}));
}

TEST_F(StatusPanels, StarsLeftNeverGoesBelowZero) {
    // Lost stars keep being counted past the third, so values above 3 do occur and must give 0,
    // not a negative number.
    const int cases[][2] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {40, 0}};
    for (auto& k : cases) EXPECT_EQ(eg::StarsLeft(k[0]), k[1]) << k[0];
}

TEST_F(StatusPanels, AFallingStarDriftsTurnsAndSpeedsUpUntilItIsSwitchedOff) {
    auto& star = stars->Stars[2];
    star->Drop();
    EXPECT_GE(star->ax, -3.0f);
    EXPECT_LT(star->ax, 3.0f);
    EXPECT_EQ(star->ay, 2.0f);
    // The sideways drift is random within [-3, 3), so the checks below are written relative to the
    // value drawn.
    const float ax = star->ax;
    eg::baseState.delta = 1.0f;
    star->OnUpdate();
    EXPECT_FLOAT_EQ(star->Dim->x, ax);
    EXPECT_FLOAT_EQ(star->Dim->y, 2.0f);
    EXPECT_FLOAT_EQ(star->TFR->Rotation, ax);
    star->OnUpdate();
    // The star moves first and gains 0.3 of speed afterwards: the first update moves it by 2.0,
    // the second by 2.3.
    EXPECT_FLOAT_EQ(star->Dim->y, 2.0f + 2.3f);
    EXPECT_FLOAT_EQ(star->Dim->x, 2 * ax);
    // Switched off by its speed, about 66 seconds into the fall at 60 frames per second.
    int frames = 2;
    // The frame limit ends the loop even if the star is never switched off; the count below then
    // fails.
    while (star->isEnabled && frames < 10000) {
        star->OnUpdate();
        ++frames;
    }
    // The speed is 2 + 0.3 * n after n updates and passes 1200 at n = 3994, as 1198 / 0.3 is about
    // 3993.3. The tolerance allows for rounding in the repeated float additions.
    EXPECT_NEAR(frames, 3994, 3);
    EXPECT_GT(star->ay, 1200.0f);
}

TEST_F(StatusPanels, PreparingTheScreenStopsAFallButLeavesTheStarWhereItIs) {
    auto& star = stars->Stars[0];
    star->Drop();
    for (int i = 0; i < 10; ++i) star->OnUpdate();
    const float y = star->Dim->y;
    // Preparing only ends the fall. Putting a star back in its place is done when a level is
    // handed over, so the height reached here must survive.
    star->OnPrepare();
    star->OnUpdate();
    EXPECT_EQ(star->isDropping, 0);
    EXPECT_EQ(star->Dim->y, y);
    EXPECT_EQ(star->isEnabled, 1);
}

TEST_F(StatusPanels, DrawsOfTheStarsGiveDifferentDrifts) {
    std::vector<float> drifts;
    // Each drop draws a new drift, even for a star that is already falling, so one star is enough
    // for all twenty draws.
    for (int i = 0; i < 20; ++i) {
        stars->Stars[0]->Drop();
        drifts.push_back(stars->Stars[0]->ax);
    }
    bool left = false, right = false;
    // The conditional yields the variable itself, so the assignment sets the flag for the side
    // this drift goes to.
    for (float d : drifts) (d < 0 ? left : right) = true;
    EXPECT_TRUE(left && right);
}

// Sets up an info panel whose two labels sit in different parts of the screen, with a profile at
// stage 3, level 2. The panel takes its words from the screen's text file, the numbers from the
// profile and the level.
class InfoPanel : public BoardEffectsTest {
public:
    eg::Ref<eg::TInfoPanel> panel;
    eg::Ref<eg::TUILabel> levelLabel, mistakesLabel;
    eg::Ref<eg::TMosaicsLevel> level;

    void SetUp() override {
        BoardEffectsTest::SetUp();
        level = PlayGrid(3, 3);
        game->TxtFile = eg::New<eg::TTxtFile>();
        // The panel picks words by position: the first is for the stage and the third for the
        // mistakes. The second entry would show up in a label if a wrong position were read.
        game->TxtFile->txt = {"Stage", "unused", "mistakes"};
        panel = eg::New<eg::TInfoPanel>();
        levelLabel = eg::New<eg::TUILabel>();
        levelLabel->Name = "LevelLabel";
        panel->AddChild(levelLabel);
        game->AddChild(panel);
        // The mistakes label stands elsewhere in the screen.
        auto elsewhere = eg::New<eg::TGameObject>();
        // This label is not below the panel, so the setup can find it only by searching from the
        // screen.
        mistakesLabel = eg::New<eg::TUILabel>();
        mistakesLabel->Name = "MistakesLabel";
        elsewhere->AddChild(mistakesLabel);
        game->AddChild(elsewhere);
        auto profile = eg::New<eg::TProfile>();
        profile->Stage = 3;
        profile->Level = 2;
        eg::profileState.Profile = profile;
        // Runs last, when both labels are already part of the screen and can be found.
        panel->OnSetup();
    }
};

TEST_F(InfoPanel, BindsItsLevelLabelAndTheScreensMistakesLabel) {
    EXPECT_EQ(panel->LevelLabel, levelLabel);
    EXPECT_EQ(panel->MistakesLabel, mistakesLabel);
}

TEST_F(InfoPanel, ShowsTheStageAndLevelAndTheMistakesOutOfTheAllowed) {
    level->Mistakes = 2;
    level->MaxMistakes = 5;
    panel->OnPrepare();
    // The text is compared exactly, including the two spaces before the level number.
    EXPECT_EQ(levelLabel->CurrText, "Stage 3 -  2");
    EXPECT_EQ(mistakesLabel->CurrText, "2/5 mistakes");
    EXPECT_EQ(panel->CurrMistakes, 2);
}

TEST_F(InfoPanel, ATutorialLevelShowsTheTutorialsOwnName) {
    // The tutorial's word stands at index 11, so the list is filled up to that position. The stage
    // and level are still 3 and 2 in the profile but must not appear.
    game->TxtFile->txt = {"Stage", "unused", "mistakes", "", "", "", "", "", "", "", "", "Tutorial"};
    eg::profileState.Profile->TutorialLevel = 3;
    panel->OnPrepare();
    EXPECT_EQ(levelLabel->CurrText, "Tutorial 3");
}

TEST_F(InfoPanel, RewritesTheMistakesOnlyAfterTheCountChanged) {
    level->Mistakes = 0;
    level->MaxMistakes = 4;
    panel->OnPrepare();
    EXPECT_EQ(mistakesLabel->CurrText, "0/4 mistakes");
    // A marker text shows whether the label was written: it survives an update with an unchanged
    // count and is replaced once the count differs from CurrMistakes.
    mistakesLabel->CurrText = "left alone";
    panel->OnUpdate();
    EXPECT_EQ(mistakesLabel->CurrText, "left alone");
    level->Mistakes = 1;
    panel->OnUpdate();
    EXPECT_EQ(mistakesLabel->CurrText, "1/4 mistakes");
    EXPECT_EQ(panel->CurrMistakes, 1);
}

}  // namespace

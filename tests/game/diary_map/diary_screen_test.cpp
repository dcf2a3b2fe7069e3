// The diary screen from its real file: the scene it opens on, its title, paging, completion, the
// reveal on a driven clock, the miniatures, where Exit leads, and how it looks.
#include <gtest/gtest.h>

#include "tests/game/diary_map/diary_fixture.h"
#include "engine/base/base_state.h"

namespace {

using diarytest::DiaryTest;

// Drives the loaded diary with frames and scripted input, then checks its scenes, pictures, flying
// tiles, sounds and the profile it changes. A test first sets the progress with Reach and Win, and
// NewLevel and NewStage if a reveal is to be pending, and only then opens the screen, because
// opening reads them. Stages and levels count from 1 while scene and picture indices count from 0;
// a miniature is looked up by (stage - 1) * 5 + level, from 1 to 100. The last tests draw whole
// frames and compare the mean and spread of light in fixed rectangles.
TEST_F(DiaryTest, SetUpBindsEveryScenePictureAndMiniature) {
    Open();
    for (int s = 1; s <= 20; ++s) {
        auto scene = Scene(s);
        ASSERT_TRUE(scene) << s;
        EXPECT_TRUE(scene->BackObj) << s;
        for (int n = 1; n <= 5; ++n) {
            ASSERT_TRUE(scene->Pics[size_t(n - 1)]) << s << "-" << n;
            ASSERT_TRUE(scene->Levels[size_t(n - 1)]) << s << "-" << n;
            EXPECT_EQ(scene->Levels[size_t(n - 1)]->Picture, scene->Pics[size_t(n - 1)]);
            EXPECT_EQ(diary->GetLevelMiniature((s - 1) * 5 + n), scene->Pics[size_t(n - 1)]);
            EXPECT_GE(scene->Pics[size_t(n - 1)]->Rows, 9);
        }
    }
    EXPECT_FALSE(diary->GetLevelMiniature(0));
    EXPECT_FALSE(diary->GetLevelMiniature(101));
    EXPECT_EQ(profile->Screen, diary) << "a saved game continues on the diary";
}

// The stage counts from 1 and the scene index from 0, so stage 2 is index 1. ScenePoints are
// enabled up to the last scene reached, while ScenePointsCurr marks the one being shown.
TEST_F(DiaryTest, OpensOnTheProfilesStageWithItsTitle) {
    Reach(2, 3);
    Open();
    EXPECT_EQ(diary->CurrSceneInd, 1);
    EXPECT_EQ(diary->SceneTitleLabel->CurrText, "Scene 2 - Farmyard");
    EXPECT_TRUE(diary->ScenePoints[1]->isEnabled);
    EXPECT_FALSE(diary->ScenePoints[2]->isEnabled);
    EXPECT_TRUE(diary->ScenePointsCurr[1]->isEnabled);
    EXPECT_FALSE(diary->ScenePointsCurr[0]->isEnabled);
}

// Paging wraps at the last scene reached, not at the twentieth: with 3 reached, right from 3 gives
// 1 and left from 1 gives 3. With a single scene reached, both buttons stay on it.
TEST_F(DiaryTest, LeftAndRightWrapOverTheScenesReached) {
    struct Case {
        int reached, shown;
        bool right;
        int expected;
    } cases[] = {{3, 3, true, 1}, {3, 1, false, 3}, {3, 2, true, 3}, {3, 2, false, 1},
                 {20, 20, true, 1}, {20, 1, false, 20}, {1, 1, true, 1}, {1, 1, false, 1}};
    Open();
    for (const Case& c : cases) {
        // Reach only writes records up to its own stage, so without clearing, the case with one
        // stage reached would still find the unlocked stages of the case with twenty.
        profile->Levels.Clear();
        Reach(c.reached, 1);
        diary->SetScene(c.shown - 1);
        Click(c.right ? diary->ButtonRight : diary->ButtonLeft);
        EXPECT_EQ(diary->CurrSceneInd, c.expected - 1) << c.reached << " reached, " << c.shown << (c.right ? " right" : " left");
        EXPECT_EQ(diary->CurrScene, Scene(c.expected));
        EXPECT_TRUE(Scene(c.expected)->isEnabled);
        // The scene just left must be off. When paging stays in place no scene was left, so the
        // next one is checked instead: for scene 1 that is scene 2.
        EXPECT_FALSE(Scene(c.shown == c.expected ? (c.expected % 20) + 1 : c.shown)->isEnabled);
    }
}

// Reach(1, 5) marks levels 1 to 4 as played and leaves the fifth unlocked but not won, which is
// one picture short of a complete scene.
TEST_F(DiaryTest, SceneCompletesOnlyWithAllFivePictures) {
    Reach(1, 5);
    Open();
    auto scene = Scene(1);
    EXPECT_EQ(scene->BackObj->Per, 0.0f);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(AllColoured(scene->Pics[size_t(n - 1)])) << n;
    EXPECT_TRUE(AllGrey(scene->Pics[4]));
    // Gives a wrongly started completion time to show, since Per grows over several frames.
    Frames(60);
    EXPECT_EQ(scene->BackObj->Per, 0.0f);

    Win(1, 5);
    // The scene is already showing; setting it again makes it take up the new win from the
    // profile.
    diary->SetScene(0);
    EXPECT_EQ(scene->BackObj->Per, 1.0f) << "a scene already complete shows its completed look at once";
    Frames(5);
    EXPECT_EQ(Starts(sceneSound), 0) << "and plays no scene sound";
    EXPECT_EQ(scene->isAnimatingSceneNow, 1);
    EXPECT_TRUE(AllColoured(scene->Pics[4]));
}

TEST_F(DiaryTest, RevealFliesTheTilesOnTheClock) {
    Reach(1, 1);
    Win(1, 1);
    diary->NewLevel = 1;
    diary->NewStage = 1;
    eg::ChangeScreen(diary);
    // Stops at the frame that takes the pending reveal instead of waiting for the fade to end, so
    // the effect is caught before its first tiles start.
    for (int i = 0; i < 300 && diary->NewLevel != 0; ++i) Frames(1);
    ASSERT_EQ(diary->NewLevel, 0) << "the preparation took the pending reveal";
    auto effect = diary->ShowEffect;
    auto pic = Scene(1)->Pics[0];
    // WaitTime is the moment the tiles may start, 500 ms after the preparation. Subtracting that
    // gives the zero point for the times checked below.
    const int start = effect->WaitTime - 500;
    auto since = [&] { return eg::AppMilliSecs() - start; };
    EXPECT_TRUE(effect->isEnabled);
    EXPECT_EQ(pic->isNew, 1);
    EXPECT_TRUE(AllGrey(pic));
    EXPECT_EQ(Scene(1)->Levels[0]->isNew, 1);

    while (since() < 480) Frames(1);
    // At 480 ms the delay has not run out, so there must be neither tiles nor sound yet.
    EXPECT_EQ(effect->EffectIsStarted, 0);
    EXPECT_TRUE(effect->Tiles.IsEmpty());
    EXPECT_EQ(Starts(pictureSound), 0);
    while (effect->EffectIsStarted == 0 && since() < 3000) Frames(1);
    EXPECT_GE(since(), 500);
    EXPECT_EQ(effect->EffectIsStarted, 1);
    EXPECT_EQ(effect->Tiles.Count(), pic->Rows * pic->Cols) << "every cell flies, empty ones too";
    EXPECT_EQ(Starts(pictureSound), 1);
    for (auto& t : effect->Tiles) {
        // Tiles leave staggered: none before the 500 ms delay is over, and none set to wait more
        // than 2000 ms from now.
        EXPECT_GE(t->WaitTime, start + 500);
        EXPECT_LE(t->WaitTime, eg::AppMilliSecs() + 2000);
        // A tile starts at the cell size of the miniature and ends at the cell size of the large
        // picture.
        EXPECT_FLOAT_EQ(t->s1, Scene(1)->Levels[0]->PixScale);
        EXPECT_FLOAT_EQ(t->s2, pic->ScaleX);
    }

    // Blocked while they fly.
    ASSERT_TRUE(Arrive(diary));
    // The clicks prove something only while tiles are still in the air, so this is asserted before
    // them.
    ASSERT_TRUE(effect->isAnimatingNow());
    Click(diary->ButtonExit);
    Click(diary->ButtonRight);
    Frames(40);
    EXPECT_EQ(Current(), diary);
    EXPECT_EQ(diary->CurrSceneInd, 0);
    EXPECT_FALSE(AllColoured(pic));

    while (!effect->Tiles.IsEmpty() && since() < 6000) Frames(1);
    EXPECT_TRUE(effect->Tiles.IsEmpty());
    EXPECT_LE(since(), 4300) << "the last tile lands within about 4.2 s";
    // The lower bound catches a flight that ends too early, just as the upper one catches a flight
    // that drags on.
    EXPECT_GE(since(), 2100);
    Frames(2);
    EXPECT_TRUE(AllColoured(pic));
    EXPECT_EQ(pic->isNew, 0);
    EXPECT_EQ(Starts(sceneSound), 0) << "one picture does not complete the scene";
}

TEST_F(DiaryTest, TileFlightEasesAndFadesOutsideTheMiddle) {
    eg::TDiaryShowEffect effect;
    struct Case {
        float x2, y2;
        int outer;
    } cases[] = {{1600, 500, 1}, {780, 230, 0}, {1596, 890, 0}, {779, 500, 1}, {900, 891, 1}};
    // The middle includes its edges: (780, 230) and (1596, 890) are inside, while 779 across or
    // 891 down is already outside.
    for (const Case& c : cases) {
        eg::TDSETile t;
        t.x2 = c.x2;
        t.y2 = c.y2;
        EXPECT_EQ(t.isOuter(), c.outer) << c.x2 << "," << c.y2;
    }
    auto t = eg::New<eg::TDSETile>();
    t->x1 = t->mx1 = 100;
    t->x2 = t->mx2 = 200;
    t->s1 = 11.33f;
    t->s2 = 8;
    // A wait of 0 has already passed, so the tile moves from the first draw.
    t->WaitTime = 0;
    // With a delta of 1 each draw adds a hundredth to Per, so 50 draws reach the halfway point and
    // 25 more reach 0.75.
    eg::baseState.delta = 1;
    for (int f = 0; f < 50; ++f) t->Draw(effect);
    EXPECT_NEAR(t->Per, 0.5f, 1e-4);
    EXPECT_NEAR(t->x, 150, 1e-3);
    EXPECT_NEAR(t->Scale, (11.33f + 8) / 2, 1e-3);
    for (int f = 0; f < 25; ++f) t->Draw(effect);
    // The easing is 3p² - 2p³. At p = 0.75 that is 1.6875 - 0.84375 = 0.84375, so x is about
    // 184.4, where even motion would give 175.
    EXPECT_NEAR(t->x, 100 + 100 * (3 * 0.5625 - 2 * 0.421875), 1e-2) << "slow at both ends";
}

TEST_F(DiaryTest, FifthPictureCompletesTheSceneAfterItsReveal) {
    Reach(1, 5);
    Win(1, 5);
    // All five levels count as won by now, and without a pending reveal the scene would open
    // complete. The reveal holds that back until its tiles have landed.
    diary->NewLevel = 5;
    diary->NewStage = 1;
    Open();
    auto scene = Scene(1);
    EXPECT_EQ(scene->BackObj->Per, 0.0f) << "uncompleted look while the last picture is revealed";
    const int start = runtimetest::g_clock;
    // Both conditions are needed, because the tile list is also empty before the effect starts.
    // The time limit ends the loop if the reveal never finishes.
    while (!(diary->ShowEffect->EffectIsStarted && diary->ShowEffect->Tiles.IsEmpty()) &&
           runtimetest::g_clock < start + 6000)
        Frames(1);
    EXPECT_EQ(scene->BackObj->Per, 0.0f);
    Frames(3);
    EXPECT_GT(scene->BackObj->Per, 0.0f);
    EXPECT_EQ(Starts(sceneSound), 1);
    Frames(60);
    EXPECT_EQ(scene->BackObj->Per, 1.0f);
    EXPECT_EQ(Starts(sceneSound), 1) << "once";
    EXPECT_EQ(scene->isAnimatingSceneNow, 1);
}

TEST_F(DiaryTest, PendingRevealOfAStageLeftShowsThatStagesScene) {
    // The fifth level of stage 1 was won, but the player went on to stage 2 before the diary opened.
    Reach(2, 1);
    // The stage of the pending reveal chooses the scene, ahead of the profile's own stage 2;
    // otherwise the tiles would belong to a picture that isn't on show.
    diary->NewLevel = 5;
    diary->NewStage = 1;
    Open();
    EXPECT_EQ(diary->CurrSceneInd, 0);
    EXPECT_TRUE(Scene(1)->isEnabled);
    EXPECT_EQ(Scene(1)->Pics[4]->isNew, 1);
    EXPECT_TRUE(diary->ShowEffect->isEnabled);
    EXPECT_EQ(diary->ShowEffect->Picture, Scene(1)->Pics[4]);
}

// Exit moves the profile from level 2 to 3 only if level 2 is won and no GoToScreen is set. In the
// other two cases it leads to the map with the level unchanged.
TEST_F(DiaryTest, ExitLeadsOnOnlyFromAWin) {
    struct Case {
        const char* what;
        bool won;
        bool fromMap;
        int level;
    } cases[] = {
        {"first win, GoToScreen none", true, false, 3},
        {"continued on the diary, level never won", false, false, 2},
        {"entered from the map", true, true, 2},
    };
    for (const Case& c : cases) {
        profile->Levels.Clear();
        Reach(1, 2);
        if (c.won) Win(1, 2);
        diary->GoToScreen = c.fromMap ? map : nullptr;
        Open();
        Click(diary->ButtonExit);
        EXPECT_TRUE(Arrive(map)) << c.what;
        EXPECT_EQ(profile->Level, c.level) << c.what;
        EXPECT_EQ(profile->Stage, 1) << c.what;
    }
}

// Stage 20, level 5 is the last of the 100 levels, so even a win has no next level to move to.
TEST_F(DiaryTest, ExitAfterTheLastLevelStaysThere) {
    Reach(20, 5);
    Win(20, 5);
    Open();
    Click(diary->ButtonExit);
    EXPECT_TRUE(Arrive(map));
    EXPECT_EQ(profile->Stage, 20);
    EXPECT_EQ(profile->Level, 5);
}

TEST_F(DiaryTest, PlayStartsTheHighestUnlockedLevel) {
    Reach(2, 3);
    Open();
    // Shows an earlier scene than the one reached, to prove that Play goes by the unlocked levels
    // (2-3 here) and not by the scene on view.
    diary->SetScene(0);
    Click(diary->ButtonPlay);
    EXPECT_TRUE(Arrive(play));
    EXPECT_EQ(profile->Stage, 2);
    EXPECT_EQ(profile->Level, 3);
}

// With no unlocked record of the top stage, Play would ask for level 0: it plays the current level,
// else the first.
TEST_F(DiaryTest, PlayWithoutAnUnlockedLevelTakesTheCurrentLevelElseTheFirst) {
    // Level 2-4 exists and is kept. 0-0 names no level, and 3-9 goes beyond the five levels of a
    // stage, so both fall back to 1-1.
    struct Case {
        int stage, level;  // the profile's current level
        int wantStage, wantLevel;
    } cases[] = {{2, 4, 2, 4}, {0, 0, 1, 1}, {3, 9, 1, 1}};
    for (const auto& c : cases) {
        Reach(1, 1);
        Open();
        diary->SetScene(0);
        // Cleared only once the diary is open, so that Play finds no unlocked record at the moment
        // of the click.
        profile->Levels.Clear();
        profile->Stage = c.stage;
        profile->Level = c.level;
        Click(diary->ButtonPlay);
        EXPECT_TRUE(Arrive(play)) << c.stage << "-" << c.level;
        EXPECT_EQ(profile->Stage, c.wantStage) << c.stage << "-" << c.level;
        EXPECT_EQ(profile->Level, c.wantLevel) << c.stage << "-" << c.level;
    }
}

TEST_F(DiaryTest, MiniaturesGlowAndStartTheirLevelEvenDuringAReveal) {
    Reach(1, 2);
    Win(1, 2);
    diary->NewLevel = 2;
    diary->NewStage = 1;
    Open();
    // Levels 1 and 2 are reached, so the third miniature is locked and drawn at 0.6 alpha, while
    // the first is at full strength.
    auto locked = Scene(1)->Levels[2];
    auto played = Scene(1)->Levels[0];
    EXPECT_FLOAT_EQ(locked->RGB->a, 0.6f);
    EXPECT_FLOAT_EQ(played->RGB->a, 1.0f);
    const int f = runtimetest::NextInputFrame();
    runtimetest::Script(f, eg::InputEvent::MouseMoveTo, locked->x + 100, locked->y + 100);
    Frames(25);
    EXPECT_EQ(locked->OverA, 0.0f) << "no glow on a locked miniature";
    runtimetest::Script(runtimetest::NextInputFrame(), eg::InputEvent::MouseMoveTo, played->x + 100, played->y + 100);
    // The glow builds up over frames: after 10 it is partly there, and after 25 it is full.
    Frames(10);
    EXPECT_GT(played->OverA, 0.3f);
    EXPECT_LT(played->OverA, 1.0f);
    Frames(15);
    EXPECT_EQ(played->OverA, 1.0f);
    while (!diary->ShowEffect->EffectIsStarted) Frames(1);
    ASSERT_TRUE(diary->ShowEffect->isAnimatingNow());
    const int g = runtimetest::NextInputFrame();
    // The pointer still rests on the first miniature, so press and release are enough. Unlike Exit
    // and the paging buttons, a miniature answers while tiles fly.
    runtimetest::Script(g, eg::InputEvent::ButtonPress, eg::MOUSE_LEFT);
    runtimetest::Script(g + 1, eg::InputEvent::ButtonRelease, eg::MOUSE_LEFT);
    EXPECT_TRUE(Arrive(play));
    EXPECT_EQ(profile->Level, 1);
    EXPECT_EQ(Scene(1)->Pics[1]->isNew, 0) << "leaving drops the reveal";
}

TEST_F(DiaryTest, ARefusedTableShowsGreyPictures) {
    const std::string saved = eg::baseState.BDir;
    const std::string folder = Tmp("brokenpics/");
    std::filesystem::create_directories(folder + "Diary");
    std::filesystem::create_directories(folder + "MainGame/MosaicsData");
    // The colour table and the tile image are copied intact, so the picture table is the only
    // damaged file.
    eg::CopyFile("DataFolder/MainGame/MosaicsData/RGBS.txt", folder + "MainGame/MosaicsData/RGBS.txt");
    eg::CopyFile("DataFolder/Diary/Pix.png", folder + "Diary/Pix.png");
    // Four bytes of 5 read as one number give 84215045 rows, far over the limit of 25, so the
    // first record is already refused.
    eg::SaveBytes(std::string(40, '\x05'), folder + "Diary/LevelPics.dat");
    eg::baseState.BDir = folder;
    const size_t before = reports->Lines().size();
    diary->SetupMiniPics();
    // Put back before the checks, since a failed ASSERT leaves the test at once and would keep the
    // data folder redirected.
    eg::baseState.BDir = saved;
    EXPECT_GT(reports->Lines().size(), before);
    auto pic = diary->GetLevelMiniature(1);
    EXPECT_EQ(pic->Rows, 10);
    ASSERT_FALSE(eg::mapState.TDiaryMiniPic.RGBS.empty());
    for (size_t i = 0; i < eg::mapState.TDiaryMiniPic.RGBS.size(); ++i) {
        auto& c = eg::mapState.TDiaryMiniPic.RGBS[i];
        EXPECT_TRUE(c->r == c->g && c->g == c->b) << "colour " << i << " is drawn grey";
    }
}

// ---- Looks ----

class DiaryLookTest : public DiaryTest {};

TEST_F(DiaryLookTest, ScenesAndMiniaturesAsThePlayerSeesThem) {
    Reach(1, 4);
    Open();
    Frames(5);
    // Some pictures: three won, the fourth unlocked, the fifth locked.
    auto some = Shot("diary-some");
    // The first miniature's corner is at (120, 150) and the fifth's at (260, 640). The inset and
    // the 150 pixel square keep the sample within the 170 pixel frame.
    const auto played = Mean(*some, 120 + 20, 150 + 30, 150, 150);
    const auto locked = Mean(*some, 260 + 20, 640 + 30, 150, 150);
    EXPECT_GT(Spread(*some, 140, 180, 150, 150), 10) << "a played miniature shows its picture";
    EXPECT_GT(played.r + played.g + played.b, locked.r + locked.g + locked.b) << "a locked miniature is dimmed";
    Shot("diary-some-small", true);

    // No picture: a scene reached, nothing won in it.
    Reach(2, 1);
    // SetScene has to follow Reach, as it is what brings the pictures in line with the changed
    // profile.
    diary->SetScene(1);
    Frames(2);
    Shot("diary-none");
    Shot("diary-none-small", true);

    // All five.
    Reach(3, 1);
    diary->SetScene(0);
    Frames(2);
    auto all = Shot("diary-all");
    Shot("diary-all-small", true);
    EXPECT_GT(Spread(*all, 760, 180, 860, 720), 20) << "the scene is drawn";

    // Mid-reveal.
    profile->Levels.Clear();
    Reach(1, 3);
    diary->NewLevel = 2;
    diary->NewStage = 1;
    Open();
    const int start = runtimetest::g_clock;
    while (runtimetest::g_clock < start + 2000) Frames(1);
    // Makes sure the picture kept below really shows tiles in flight, 2000 ms after the diary has
    // opened.
    EXPECT_TRUE(diary->ShowEffect->isAnimatingNow());
    Shot("diary-reveal");
    Shot("diary-reveal-small", true);
}

// Every scene of the diary, reached with nothing won and then with all five won: the won one shows
// its first picture and its scene, and differs from the one not yet won.
TEST_F(DiaryLookTest, EverySceneCompletedAndNot) {
    Reach(20, 5);
    Open();
    std::vector<egtest::Rgb> open(20);
    // Reach also marked the earlier levels as played. Resetting Played alone keeps all 100
    // unlocked, so the first pass sees scenes reached but not won.
    for (auto& rec : profile->Levels) rec->Played = 0;
    for (int s = 1; s <= 20; ++s) {
        const std::string n = (s < 10 ? "0" : "") + std::to_string(s);
        diary->SetScene(s - 1);
        Frames(1);
        // Kept by scene, since the won look is drawn only in the second loop, after all records
        // have been changed.
        open[s - 1] = Mean(*Shot("diary-scene-" + n + "-open"), 140, 180, 150, 150);
    }
    for (auto& rec : profile->Levels) rec->Played = 1;
    for (int s = 1; s <= 20; ++s) {
        SCOPED_TRACE("scene " + std::to_string(s));
        const std::string n = (s < 10 ? "0" : "") + std::to_string(s);
        diary->SetScene(s - 1);
        Frames(1);
        auto done = Shot("diary-scene-" + n + "-done");
        EXPECT_GT(Spread(*done, 140, 180, 150, 150), 10) << "a won miniature shows its picture";
        EXPECT_GT(Spread(*done, 760, 180, 860, 720), 20) << "the scene is drawn";
        const auto won = Mean(*done, 140, 180, 150, 150);
        const auto& was = open[s - 1];
        // Adds up the change in each channel, so a shift in hue counts even when the overall
        // brightness stays the same.
        EXPECT_GT(std::abs(won.r - was.r) + std::abs(won.g - was.g) + std::abs(won.b - was.b), 10)
            << "the miniature looks the same won and not";
    }
}

}  // namespace

// A level played to its end through the frame loop on the play screen loaded from its file: won by
// dragging the hand along the picture's runs, it shows the level-complete pop-up, whose Play goes on
// through the flow; lost by mistakes, it shows the level-lost pop-up, whose Restart reloads the board.
#include <gtest/gtest.h>

#include <functional>

#include "engine/runtime/mainloop.h"
#include "engine/scene/popup.h"
#include "game/frame/frame_state.h"
#include "game/play/lose_level.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/register.h"
#include "game/play/summary.h"
#include "game/player/award.h"
#include "game/player/award_banner.h"
#include "game/frame/info_popup.h"
#include "game/frame/background.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "tests/game/play/board_drags.h"
#include "tests/game/player/popup_files_fixture.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

namespace {

// Plays whole levels on the real play screen, one frame at a time, and checks what the pop-ups,
// the profile and the award banners show afterwards. The fixture loads the play screen and both
// level-end pop-ups, puts bare screens in place of the diary and the map, then starts level 1-1
// and waits until the hand may act. Tests move the game on through Frames, so a check on a pop-up
// or a screen follows a bounded wait for it. The screens and the profile are reached through
// global state, which the fixture fills before the first level starts.
class LevelEndPlayTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, so it
        // has to cope with members that were never filled.
        ASSERT_EQ(eg::FileType("DataFolder/MainGame/MainGame.AppScreen"), eg::FILETYPE_FILE);
        eg::baseState.AppScreensFolder = "DataFolder/";
        eg::RegisterProfileClasses();
        eg::RegisterBackgroundClass();
        eg::RegisterGiveAwardObjectClass();
        eg::AddGameObjectType(eg::New<eg::TGiveAwardObject>());
        eg::RegisterPuzzleClasses();
        eg::RegisterLevelEndClasses();
        eg::RegisterPlayClasses();
        eg::RegisterTutorialClasses();
        // A fixed seed makes random draws repeat from run to run.
        eg::SeedRnd(11);
        game = eg::CreateMainGame();
        game->Setup();
        eg::CreateSummary()->Setup();
        eg::CreateLoseLevel()->Setup();
        diary = StandIn("Diary", 101);
        map = StandIn("Map", 2);
        eg::frameState.GameScreens["MainGame"] = game;
        eg::frameState.GameScreens["Summary"] = eg::playState.Summary;
        eg::frameState.GameScreens["LoseLevel"] = eg::playState.LoseLevel;
        eg::frameState.GameScreens["MapScreen"] = map;
        // Level comes first in each recorded pair and stage second, the reverse of the order
        // FLOW_PlayLevelFromMap takes them in.
        eg::profileState.Flow.SetDiaryNewLevel = [this](int level, int stage, const eg::Ref<eg::TAppScreen>&) {
            diaryMarks.push_back({level, stage});
        };
        player = eg::New<eg::TProfile>();
        player->Name = "Player";
        eg::profileState.Profile = player;

        player->FLOW_PlayLevelFromMap(1, 1);
        // The screen has to arrive before the state is watched: the next loop stops at once in any
        // state but STATE_BEGIN, so it could otherwise end before the level has begun.
        for (int i = 0; i < 200 && eg::GetCurrAppScreen() != game; ++i) Frames(1);
        ASSERT_EQ(eg::GetCurrAppScreen(), eg::Ref<eg::TAppScreen>(game));
        for (int i = 0; i < 600 && game->State == eg::TMainGame::STATE_BEGIN; ++i) Frames(1);
        ASSERT_EQ(game->State, eg::TMainGame::STATE_GAME);
    }
    void TearDown() override {
        game.reset();
        diary.reset();
        map.reset();
        player.reset();
        // The hooks live in global state that outlasts this fixture, so they are emptied before
        // the next test can meet them.
        eg::puzzleState.hooks = {};
        PopUpFilesTest::TearDown();
    }
    static eg::Ref<eg::TGameScreen> StandIn(const std::string& name, int id) {
        auto s = eg::New<eg::TGameScreen>();
        s->Init(id, name);
        return s;
    }
    // Equal start and end cells make a stroke on a single cell, which is how the losing test earns
    // one mistake at a time.
    void Drag(int r0, int c0, int r1, int c1) { playtest::DragCells(*game, Frames, r0, c0, r1, c1); }
    // Looks before each frame, so a pop-up already on top costs none. The limit of 1200 frames, at
    // 17 ms each, is about 20 seconds of game time; the answer is returned so that the caller can
    // assert with its own message.
    static bool UntilOnTop(const eg::Ref<eg::TAppPopUp>& p) {
        for (int i = 0; i < 1200 && eg::GetCurrAppPopUp() != p; ++i) Frames(1);
        return eg::GetCurrAppPopUp() == p;
    }
    // While a change runs, the crosser itself is the current screen. If no change has started the
    // loop ends at once, and if the limit runs out nothing fails here, so callers check the screen
    // they expect.
    static void FinishScreenChange() {
        for (int i = 0; i < 500 && eg::GetCurrAppScreen() == eg::sceneState.AppScreenCrosser; ++i) Frames(1);
    }

    eg::Ref<eg::TMainGame> game;
    eg::Ref<eg::TGameScreen> diary, map;
    eg::Ref<eg::TProfile> player;
    std::vector<std::pair<int, int>> diaryMarks;
};

TEST_F(LevelEndPlayTest, AWonLevelShowsTheSummaryAndPlayGoesOnThroughTheFlow) {
    auto level = game->Level;
    for (int r = 0; r < level->Rows; ++r) playtest::DragRowRuns(*game, Frames, r);
    ASSERT_TRUE(UntilOnTop(eg::playState.Summary)) << "the win ends in the level-complete pop-up";
    EXPECT_EQ(level->Mistakes, 0);
    EXPECT_GT(level->Score, 0);
    // The profile is new and starts without gold, so its total must equal this one level's score.
    EXPECT_EQ(player->Gold, level->Score) << "the level's coins are booked";
    // The last argument picks the record by mode: 0 is the easy rules, 1 the hard ones.
    auto rec = player->GetLevelData(1, 1, 0);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->Played, 1);
    EXPECT_EQ(rec->Stars, 3 - level->StarsLost);
    EXPECT_EQ(player->Stats[1], 1) << "a level without mistakes";
    EXPECT_EQ(player->isLevelUnlocked(2, 1), 1);
    // Comparing the whole list also catches a second mark for the same win.
    EXPECT_EQ(diaryMarks, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(eg::playState.Summary->LevelTitle->CurrText, "Tulip");
    EXPECT_EQ(eg::GetCurrGiveAwardObject(), eg::playState.Summary->GiveAwardInfo) << "the summary's banner while it is on top";

    Settle();
    Click(eg::playState.Summary->ButtonPlay);
    FinishScreenChange();
    EXPECT_EQ(eg::GetCurrAppScreen(), eg::Ref<eg::TAppScreen>(diary)) << "a first win goes to the diary";
    EXPECT_EQ(player->Stage, 1);
    EXPECT_EQ(player->Level, 1) << "the diary's Exit moves on";
}

// A banner still up on the play screen when a pop-up opens over it is never seen under the pop-up's
// shade: it waits unseen under the level-lost pop-up, and shows on the level-complete pop-up's own
// banner.
TEST_F(LevelEndPlayTest, AnAwardBannerIsNeverLeftUnderAPopUpsShade) {
    const auto banner = game->GiveAwardInfo;
    ASSERT_TRUE(banner);
    // Being enabled is not enough to be seen: under a pop-up the banner stays enabled while its
    // alpha is 0.
    auto seen = [&] { return banner->isEnabled && banner->RGB && banner->RGB->a > 0; };
    auto award = eg::New<eg::TAward>();
    award->Name = "Pane Sweeper";
    award->Descr = "Two thousand five hundred tiles uncovered.";
    ASSERT_EQ(eg::GiveAwardToPlayer(award), 1);
    Frames(2);
    ASSERT_TRUE(seen());
    EXPECT_EQ(eg::GetCurrGiveAwardObject(), banner);

    // Under another pop-up it waits, unseen, its time held.
    const int wait = banner->WaitTime;
    eg::ShowInfo("A question", eg::EmptyFunction, eg::EmptyFunction);
    Frames(120);
    EXPECT_FALSE(eg::GetCurrGiveAwardObject()) << "no banner of the moment under the message box";
    EXPECT_FALSE(seen());
    EXPECT_EQ(banner->isEnabled, 1);
    // 120 frames of 17 ms are 2040 ms; less 40 ms of slack, the closing time must have moved on by
    // at least 2000 ms. Had the time under the pop-up counted, it would have stayed at its old
    // value.
    EXPECT_GE(banner->WaitTime, wait + 120 * 17 - 40) << "the time under the pop-up is not counted";
    eg::HidePopUp(eg::frameState.InfoPopUp);
    Settle();
    EXPECT_TRUE(seen()) << "back on top, the banner shows again";

    Frames(400);
    ASSERT_EQ(banner->isEnabled, 0) << "its time over, it has closed";

    // The win's pop-up takes an award won with the last move on its own banner.
    auto level = game->Level;
    // Stops one row short, so the level is still open when the award is given and the last row's
    // drag is what wins it.
    for (int r = 0; r + 1 < level->Rows; ++r) playtest::DragRowRuns(*game, Frames, r);
    auto last = eg::New<eg::TAward>();
    last->Name = "Last Pane";
    last->Descr = "The last tile of a level uncovered.";
    ASSERT_EQ(eg::GiveAwardToPlayer(last), 1);
    playtest::DragRowRuns(*game, Frames, level->Rows - 1);
    ASSERT_TRUE(UntilOnTop(eg::playState.Summary));
    bool shown = false;
    // Each frame first checks that the play screen's banner stays unseen, then looks for the award
    // on the summary's own, so even a single frame of the wrong banner fails.
    for (int i = 0; i < 900 && !shown; ++i) {
        Frames(1);
        ASSERT_FALSE(seen()) << "frame " << i;
        shown = eg::playState.Summary->GiveAwardInfo->isEnabled && eg::playState.Summary->GiveAwardInfo->Title->CurrText == "Last Pane";
    }
    EXPECT_TRUE(shown) << "the award shows on the summary's banner";
}

TEST_F(LevelEndPlayTest, ALevelLostByMistakesShowsTheLosePopUpAndRestartReloadsTheBoard) {
    // Holding the old level keeps it alive, so the reloaded board cannot take its address and pass
    // for it in the comparison below.
    auto lost = game->Level;
    const auto lose = eg::playState.LoseLevel;
    // The hand on empty cells, one mistake each, until one more than the level allows.
    for (int r = 0; r < lost->Rows && lost->Mistakes <= lost->MaxMistakes; ++r)
        for (int c = 0; c < lost->Cols && lost->Mistakes <= lost->MaxMistakes; ++c)
            if (!lost->TileAt(0, r, c)->isColor() && !lost->TileAt(0, r, c)->isDone()) Drag(r, c, r, c);
    // Reaching the limit is not yet a loss; with a limit of 3 it would take the fourth mistake.
    ASSERT_GT(lost->Mistakes, lost->MaxMistakes);
    ASSERT_TRUE(UntilOnTop(lose)) << "the loss ends in the level-lost pop-up";
    EXPECT_FALSE(player->GetLevelData(1, 1, 0) && player->GetLevelData(1, 1, 0)->Played) << "a loss books nothing";
    EXPECT_EQ(player->Gold, 0);

    Settle();
    Click(lose->ButtonRestart);
    FinishScreenChange();
    EXPECT_EQ(eg::GetCurrAppScreen(), eg::Ref<eg::TAppScreen>(game));
    ASSERT_TRUE(game->Level);
    EXPECT_NE(game->Level, lost) << "the board is loaded again from its file";
    EXPECT_EQ(game->Level, player->CurrLevel);
    EXPECT_EQ(game->Level->Mistakes, 0);
    EXPECT_EQ(game->State, eg::TMainGame::STATE_BEGIN) << "the level starts afresh";
    EXPECT_FALSE(game->isPopUp(lose));
}

TEST_F(LevelEndPlayTest, AnAwardIsGivenOnlyWhereItsBannerIsSeen) {
    using Banner = eg::Ref<eg::TGiveAwardObject>;
    struct Case {
        const char* where;
        std::function<void()> go;
        Banner banner;  // the banner of the moment; none away from the play screen or under a shade
    };
    // The order matters: the loop closes pop-ups but never changes the screen back, so the map
    // brought up by the fourth case is still there for the fifth.
    const std::vector<Case> cases = {
        {"the play screen alone", [] {}, game->GiveAwardInfo},
        // The play screen's banner would lie under the pop-up's shade: the award waits.
        {"another pop-up over the play screen", [] { eg::ShowPop(eg::playState.LoseLevel); }, nullptr},
        {"the level-complete pop-up over the play screen", [] { eg::ShowPop(eg::playState.Summary); },
         eg::playState.Summary->GiveAwardInfo},
        {"another screen", [this] { eg::ChangeScreenInstantly(map); }, nullptr},
        {"the level-complete pop-up over another screen", [] { eg::ShowPop(eg::playState.Summary); }, nullptr},
    };
    // A null banner in the table means that none is expected, so a missing one would quietly turn
    // a case into its opposite.
    ASSERT_TRUE(game->GiveAwardInfo && eg::playState.Summary->GiveAwardInfo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        c.go();
        Frames(1);
        auto award = eg::New<eg::TAward>();
        award->Name = "Steady Hand";
        // Queued directly, so that CheckGivingAwards alone decides whether the award is handed
        // over.
        player->AwaitingAwards.AddLast(award);
        EXPECT_EQ(eg::GetCurrGiveAwardObject(), c.banner);
        eg::CheckGivingAwards();
        EXPECT_EQ(player->Awards.Contains(award), c.banner != nullptr) << "owned only once a banner shows it";
        EXPECT_EQ(player->AwaitingAwards.Contains(award), c.banner == nullptr) << "else it waits for one";
        if (c.banner) {
            EXPECT_EQ(c.banner->isEnabled, 1);
            EXPECT_EQ(c.banner->Title->CurrText, "Steady Hand");
        }
        // Banners, the open pop-up and both award lists are reset, so the next case starts with
        // nothing showing or owned.
        for (const Banner& b : {game->GiveAwardInfo, eg::playState.Summary->GiveAwardInfo}) b->Disable();
        if (auto top = eg::GetCurrAppPopUp()) eg::HidePopUp(top);
        player->Awards.Clear();
        player->AwaitingAwards.Clear();
    }
}

// The hard rules ask more than the tutorial taught: the first level played by them says what, in
// the message box with OK alone, until it has been won once; no other level says it, and no level
// played by the easy rules.
TEST_F(LevelEndPlayTest, TheFirstLevelPlayedByTheHardRulesSaysWhatTheyAsk) {
    const auto info = eg::Ref<eg::TAppPopUp>(eg::frameState.InfoPopUp);
    ASSERT_TRUE(info && eg::frameState.InfoPopUp->Text);
    EXPECT_NE(eg::GetCurrAppPopUp(), info) << "level 1-1 by the easy rules";
    const std::string says = game->GetTxt(13);
    EXPECT_NE(says.find("every empty tile is marked with the hammer"), std::string::npos) << says;
    EXPECT_NE(says.find("whole line"), std::string::npos) << says;
    struct Case {
        const char* what;
        int mode, stage, level;
        bool wonBefore;
        bool told;
    };
    // The won case comes last because it marks the hard record of level 1-1 as played, which would
    // silence the notice in the first case.
    const Case cases[] = {
        {"hard, level 1-1", 1, 1, 1, false, true},
        {"easy, level 1-1 again", 0, 1, 1, false, false},
        {"hard, level 1-2", 1, 1, 2, false, false},
        {"hard, level 2-1", 1, 2, 1, false, false},
        {"hard, level 1-1 once won", 1, 1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->Mode = c.mode;
        if (c.wonBefore) player->GetLevelData(1, 1, 1)->Played = 1;
        player->FLOW_PlayLevelFromMap(c.stage, c.level);
        // The state is still STATE_GAME from the level before, so the new start is awaited first;
        // without this the next loop would end at once and the checks would look at the old level.
        for (int i = 0; i < 300 && game->State != eg::TMainGame::STATE_BEGIN; ++i) Frames(1);
        for (int i = 0; i < 600 && game->State == eg::TMainGame::STATE_BEGIN; ++i) Frames(1);
        ASSERT_EQ(game->State, eg::TMainGame::STATE_GAME);
        Settle();
        EXPECT_EQ(eg::GetCurrAppPopUp() == info, c.told);
        if (eg::GetCurrAppPopUp() != info) continue;
        EXPECT_EQ(eg::frameState.InfoPopUp->Text->CurrText, says);
        // Between the panel's top edge and the buttons.
        EXPECT_LT(eg::frameState.InfoPopUp->Text->GetHeight(), 200);
        EXPECT_TRUE(eg::frameState.InfoPopUp->Button_Ok->isEnabled);
        EXPECT_FALSE(eg::frameState.InfoPopUp->Button_Cancel->isEnabled) << "a notice, not a question";
        // Closes the notice so that it does not stay open over the next case, which expects none.
        Click(eg::frameState.InfoPopUp->Button_Ok);
        Settle();
        EXPECT_NE(eg::GetCurrAppPopUp(), info);
    }
}

}  // namespace

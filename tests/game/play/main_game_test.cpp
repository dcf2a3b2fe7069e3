/*
 * Puts small boards on the play screen and checks its rules for the fly-in, counter, stars, hints,
 * clock, backgrounds, tutorial and end of a level. A typical test hands text rows to Show, calls
 * ToPlay to get past the opening state, then acts on tiles directly through Tile(layer, row,
 * column) and runs frames until the screen reacts. Tile calls change the level at once, while
 * labels and the win or loss follow in later frames, so the order of calls and frames matters.
 * Profile, play state and cheat switch are shared with the screen, so cases that loop set them
 * again before each round.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <tuple>

#include "tests/game/play/main_game_fixture.h"
#include "game/frame/frame_state.h"
#include "engine/base/base_state.h"

namespace playtest {
namespace {

using eg::TMainGame;

// Four tiles of the first colour, one of the second, one empty cell at (0, 1); no clue line of
// the first colour is empty, so nothing is cleared before the player acts.
const std::vector<std::string> kBoard = {"1 0 1", "2 1 1"};
// Each entry is layer, row, column, and the layer is the colour number minus one. The 2 at row 1,
// column 0 of kBoard is therefore Tile(1, 1, 0) and is not listed here.
const std::vector<std::tuple<int, int, int>> kFirstColour = {{0, 0, 0}, {0, 0, 2}, {0, 1, 1}, {0, 1, 2}};

// Tests run side by side: a player's files saved by one must land in its own folder, never in the
// working folder the test programs share.
TEST_F(MainGameTest, ThePlayersFilesGoToAFolderOfTheTestsOwn) {
    namespace fs = std::filesystem;
    // rfind with start position 0 can match only at the very beginning, so the result is 0 just
    // when the folder lies under the temporary directory. Asserting it before Save stops the test
    // before a file is written elsewhere.
    ASSERT_EQ(eg::baseState.AppFolder.rfind(fs::temp_directory_path().string() + "/", 0), 0u) << eg::baseState.AppFolder;
    // Compares names rather than counts in the shared folder, so profile files that were there
    // before the test do not make it fail.
    const auto profilesIn = [](const fs::path& folder) {
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".Profile") names.insert(e.path().filename().string());
        return names;
    };
    const auto besideTheProgram = profilesIn(fs::current_path());
    ASSERT_EQ(profile->Save(), 0);
    EXPECT_EQ(profilesIn(eg::baseState.AppFolder).size(), 1u);
    EXPECT_EQ(profilesIn(fs::current_path()), besideTheProgram);
}

TEST_F(MainGameTest, AShowingStartsAtTheFlyInWithTheCounterAtOneAndThenPlays) {
    ASSERT_TRUE(Show(kBoard));
    EXPECT_EQ(game->State, TMainGame::STATE_BEGIN);
    EXPECT_EQ(game->Counter, 1);
    EXPECT_EQ(Label(game->TimeLabel), "1");
    EXPECT_EQ(profile->Screen, game) << "a continued game resumes on the play screen";
    ToPlay();
    // The first second ends 1000 ms after play begins, so the time spent on the fly-in is not
    // counted against the player.
    EXPECT_EQ(game->NextSecond, eg::AppMilliSecs() + 1000) << "the clock starts its first second with the play";
}

TEST_F(MainGameTest, EachCellFliesInAfterItsOwnDelay) {
    Show({"1 0 1 1", "0 1 1 0", "1 1 0 1"});
    const int now = eg::AppMilliSecs();
    // The board has 3 rows of 4 cells, and empty cells get a ghost as well, which makes 12.
    ASSERT_EQ(eg::playState.TIleFantoms.size(), 12u);
    for (auto& ghost : eg::playState.TIleFantoms) {
        const int r = ghost->Tile->r, c = ghost->Tile->c;
        // The delay grows by 50 ms per diagonal after a base of 500 ms: cell (0, 0) waits 500 ms
        // and cell (2, 3) waits 5 * 50 + 500 = 750 ms.
        EXPECT_EQ(ghost->WaitTime, now + (r + c) * 50 + 500) << r << "," << c;
        EXPECT_EQ(ghost->Tile->isEnabled, 0) << "hidden until its ghost lands";
    }
    // The limit of 600 frames turns a fly-in that never ends into a failed state check below
    // instead of a hang.
    for (int i = 0; i < 600 && game->State == TMainGame::STATE_BEGIN; ++i) {
        Frame();
        if (!eg::playState.TIleFantoms.empty()) { EXPECT_EQ(game->DisplayerNumbers->RGB->a, 0.0f) << "clues wait for the last ghost"; }
    }
    EXPECT_EQ(game->State, TMainGame::STATE_GAME);
    EXPECT_EQ(game->DisplayerNumbers->RGB->a, 1.0f);
    EXPECT_EQ(Tile(0, 2, 3)->isEnabled, 1);
}

TEST_F(MainGameTest, TheCounterShowsThreeAfterAnUncoverAndFallsToOneZeroAfterAMistake) {
    auto level = Show(kBoard);
    ToPlay();
    Frame();
    EXPECT_EQ(Label(game->TimeLabel), "1");
    Tile(0, 0, 0)->Show(0);
    Frame();
    EXPECT_EQ(Label(game->TimeLabel), "3");
    struct Step { int ms; const char* shown; };
    // Each value stands for two seconds, measured from the last change. 1900 + 150 ms passes 2000,
    // so 3 becomes 2; 1990 ms later the 2 still stands, and 20 ms more bring it to 1. The last
    // step shows that time alone does not take it below 1.
    for (auto [ms, shown] : {Step{1900, "3"}, Step{150, "2"}, Step{1990, "2"}, Step{20, "1"}, Step{2001, "1"}}) {
        Frame(ms);
        EXPECT_EQ(Label(game->TimeLabel), shown) << ms;
    }
    Tile(0, 0, 1)->Show(0);  // the empty cell: a mistake
    ASSERT_EQ(level->Mistakes, 1);
    Frame();
    EXPECT_EQ(Label(game->TimeLabel), "0");
    // The zero also lasts two seconds: it still stands after 1000 ms, and 1001 ms more bring the
    // counter back to its resting value of 1.
    Frame(1000);
    EXPECT_EQ(Label(game->TimeLabel), "0");
    Frame(1001);
    EXPECT_EQ(Label(game->TimeLabel), "1");
}

TEST_F(MainGameTest, EveryMistakeCostsAStarAndOnlyTheSixthLosesOnceNoCoverRuns) {
    // The six empty cells of the top row allow exactly six mistakes, and the coloured cells stay
    // covered, so the level cannot end in a win first.
    auto level = Show({"0 0 0 0 0 0 1", "1 1 1 1 1 1 1"});
    ToPlay();
    auto& stars = game->StarsPanel->Stars;
    // Which stars are falling after each mistake: the right one, then the left, then the middle.
    const std::vector<std::array<int, 3>> falling = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    for (int c = 0; c < 5; ++c) {
        Tile(0, 0, c)->Show(0);
        EXPECT_EQ(level->StarsLost, c + 1);
        // The flags add up because a star goes on falling for far longer than the 120 frames
        // between two mistakes. From the third mistake on all three are set and nothing more can
        // drop.
        EXPECT_EQ((std::array{stars[0]->isDropping, stars[1]->isDropping, stars[2]->isDropping}), falling[size_t(c)])
            << "mistake " << c + 1;
        // Lets the cover of this mistake finish, so that the state check proves the mistake is
        // allowed and not merely that the loss is still waiting for an animation.
        for (int i = 0; i < 120; ++i) Frame();
        EXPECT_EQ(game->State, TMainGame::STATE_GAME) << "mistake " << c + 1 << " is within the limit";
    }
    Tile(0, 0, 5)->Show(0);
    EXPECT_EQ(level->StarsLost, 6) << "stars keep counting past the third";
    EXPECT_EQ(level->SecondsForStars, 0);
    Frame();
    EXPECT_EQ(game->State, TMainGame::STATE_GAME) << "the mistake's cover still runs";
    for (int i = 0; i < 200 && game->State == TMainGame::STATE_GAME; ++i) Frame();
    EXPECT_EQ(game->State, TMainGame::STATE_LOSE);
    EXPECT_EQ(game->isAnyTileAnimating(), 0);
}

TEST_F(MainGameTest, APendingLossIsNotTurnedIntoAWin) {
    // The sixth mistake is the hammer on the last coloured tile: the board is complete at once,
    // but the level was lost.
    auto level = Show({"1 1 1 1 1 0", "0 0 0 0 0 1"});
    ToPlay();
    for (int c = 0; c < 5; ++c) Tile(0, 0, c)->Show(0);
    // The bottom row's first five cells are empty, so this makes five mistakes, one short of a
    // loss. Only the coloured cell (1, 5) is left covered.
    for (int c = 0; c < 5; ++c) Tile(0, 1, c)->Show(0);
    for (int i = 0; i < 150; ++i) Frame();
    ASSERT_EQ(game->State, TMainGame::STATE_GAME);
    ASSERT_EQ(level->Mistakes, 5);
    // One stroke meets both endings: it completes the picture and is the sixth mistake. The screen
    // must test for the loss ahead of the win, or this would end in STATE_WIN.
    Tile(0, 1, 5)->Brake(0);
    ASSERT_EQ(level->Mistakes, 6);
    for (int i = 0; i < 200 && game->State == TMainGame::STATE_GAME; ++i) Frame();
    EXPECT_EQ(game->State, TMainGame::STATE_LOSE);
}

TEST_F(MainGameTest, AllLayersDoneWinsOnceTheCoversHaveEnded) {
    Show(kBoard);
    ToPlay();
    for (auto [layer, r, c] : kFirstColour) Tile(layer, r, c)->Show(0);
    // The second colour has a layer of its own, and its single tile is needed before the level
    // counts as complete.
    Tile(1, 1, 0)->Show(0);
    for (int i = 0; i < 300 && game->State == TMainGame::STATE_GAME; ++i) Frame();
    EXPECT_EQ(game->State, TMainGame::STATE_WIN);
}

TEST_F(MainGameTest, AHintTakesTwoCoveredTilesCurrentColourFirstAndSpendsNothingWithoutOne) {
    struct Case {
        const char* what;
        std::vector<std::tuple<int, int, int>> uncover;  // before the hint
        int hintsAfter, usedAfter;
    };
    // A level starts with 3 hints. A used hint leaves 2 and adds one to the profile's count, while
    // a hint that finds no covered tile changes neither.
    const std::vector<Case> cases = {
        {"two or more left in the current colour", {}, 2, 1},
        {"one left in the current colour, one in the other", {{0, 0, 0}, {0, 0, 2}, {0, 1, 1}}, 2, 1},
        {"none left anywhere", {{0, 0, 0}, {0, 0, 2}, {0, 1, 1}, {0, 1, 2}, {1, 1, 0}}, 3, 0},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& cs = cases[k];
        Show(kBoard);
        ToPlay();
        // The profile is the same for all cases, so its count has to start from zero again each
        // time.
        profile->Stats[2] = 0;
        for (auto [layer, r, c] : cs.uncover) Tile(layer, r, c)->Show(0);
        game->UseHint();
        EXPECT_EQ(game->Level->Hints, cs.hintsAfter) << cs.what;
        EXPECT_EQ(profile->Stats[2], cs.usedAfter) << cs.what;
        auto targets = HintTargets();
        if (k == 0) {
            ASSERT_EQ(targets.size(), 2u);
            EXPECT_NE(targets[0], targets[1]);
            // Comparing with the tile at the same place in layer 0 proves that the target belongs
            // to the current colour and not to the other layer.
            for (auto& t : targets) EXPECT_TRUE(t->isColor() && !t->isUncovered && t == Tile(0, t->r, t->c));
        } else if (k == 1) {
            // Only (1, 2) is left in the first colour, so the second target comes from the other
            // layer. The order matters: the current colour is served first.
            EXPECT_EQ(targets, (std::vector{Tile(0, 1, 2), Tile(1, 1, 0)}));
        } else {
            EXPECT_TRUE(targets.empty());
            // No frame has run since the last tile was uncovered, so the win is not yet acted on,
            // and the refused hint must not change the state either.
            EXPECT_EQ(game->State, TMainGame::STATE_GAME);
        }
    }
}

TEST_F(MainGameTest, HintsStillFlyingAreDroppedWhenTheLevelIsHandedOverAgain) {
    Show(kBoard);
    ToPlay();
    game->UseHint();
    ASSERT_EQ(HintTargets().size(), 2u);
    auto next = Show(kBoard);  // a restart: the same file loaded again
    EXPECT_TRUE(HintTargets().empty());
    ToPlay();
    // Long enough for sparks of the old hint to land if they were still flying. Each uncovered
    // tile would add a coin, so a score of 0 shows that none did.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(next->Score, 0) << "no tile of the new board was uncovered by an old hint";
}

TEST_F(MainGameTest, TheHintButtonWorksOnlyInPlay) {
    Show(kBoard);
    // STATE_GAME comes last because it spends a hint; the states before it must all leave the
    // count at 3.
    for (int state : {TMainGame::STATE_BEGIN, TMainGame::STATE_HINT, TMainGame::STATE_LOSE, TMainGame::STATE_GAME}) {
        game->SetGameState(state);
        game->Clicked_UIObject = game->ButtonHint;
        game->Interface();
        // The click was set by hand, so it is also removed by hand; otherwise it would still be
        // pending in the next round.
        game->Clicked_UIObject.reset();
        EXPECT_EQ(game->Level->Hints, state == TMainGame::STATE_GAME ? 2 : 3) << "state " << state;
    }
}

TEST_F(MainGameTest, TheClockReadsMinutesAndSecondsAndWrapsAtSixty) {
    auto level = Show(kBoard);
    for (auto [m, s, text] : {std::tuple{7, 5, "07:05"}, {12, 30, "12:30"}, {0, 0, "00:00"}}) {
        level->Minutes = m;
        level->Seconds = s;
        EXPECT_EQ(game->GetTimeSTring(), text);
    }
    ToPlay();
    level->Minutes = 3;
    level->Seconds = 59;
    // 1001 ms is just over one second, so exactly one step is taken and 03:59 carries over into
    // the minutes.
    Frame(1001);
    EXPECT_EQ(game->GetTimeSTring(), "04:00");
}

TEST_F(MainGameTest, TheClockRunsOnlyInPlayAndTakesOneStepAfterAPause) {
    auto level = Show(kBoard);
    const int start = level->Seconds;
    for (int state : {TMainGame::STATE_BEGIN, TMainGame::STATE_HINT, TMainGame::STATE_LOSE, TMainGame::STATE_WIN}) {
        game->SetGameState(state);
        Frame(5000);
        EXPECT_EQ(level->Seconds, start) << "state " << state;
    }
    game->SetGameState(TMainGame::STATE_GAME);
    // Moves the clock without running a frame, which leaves the next second long overdue. The
    // following frame may add only one second, not sixty, and must set the next deadline from the
    // present time; otherwise the short frame after it would add another.
    runtimetest::g_clock += 60000;  // a pause menu held the screen for a minute
    Frame();
    EXPECT_EQ(level->Seconds, start + 1);
    Frame();
    EXPECT_EQ(level->Seconds, start + 1);
    Frame(1000);
    EXPECT_EQ(level->Seconds, start + 2);
}

TEST_F(MainGameTest, TwoShowingsInARowNeverShareABackground) {
    Show(kBoard);
    std::set<int> seen;
    int last = game->LastBack;
    // Forty showings give each of the four backgrounds room to turn up, which the size of the set
    // checks at the end.
    for (int i = 0; i < 40; ++i) {
        game->OnPrepare();
        EXPECT_NE(game->LastBack, last);
        EXPECT_GE(game->LastBack, 1);
        EXPECT_LE(game->LastBack, 4);
        seen.insert(game->LastBack);
        last = game->LastBack;
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MainGameTest, TutorialButtonsAndColourLockFollowTheTutorialLevel) {
    struct Case { int level; int prev, next, displayer, locked; };
    // The value -1 means the button is not checked. The first tutorial level has no previous one
    // and the fourth has no next one, so those buttons are off there.
    for (auto k : {Case{0, -1, -1, 0, 0}, Case{1, 0, 1, 1, 1}, Case{2, 1, 1, 1, 1}, Case{3, 1, 1, 1, 1},
                   Case{4, 1, 0, 1, 1}}) {
        for (auto& b : game->TutorialButtonObject) b->Enable();
        // Starts each case with the first button off and the others on. A 1 for prev then proves
        // that the showing switched it on, and a 0 for next that it switched it off.
        game->TutorialButtonObject[0]->Disable();
        profile->TutorialLevel = k.level;
        Show(kBoard);
        if (k.prev >= 0) { EXPECT_EQ(game->TutorialButtonObject[0]->isEnabled, k.prev) << k.level; }
        if (k.next >= 0) { EXPECT_EQ(game->TutorialButtonObject[2]->isEnabled, k.next) << k.level; }
        EXPECT_EQ(game->TutorialButtonObject[1]->isEnabled, 1) << "Skip is left alone";
        EXPECT_EQ(game->TutorialDisplayer->isEnabled, k.displayer) << k.level;
        EXPECT_EQ(game->isColorChangingLocked, k.locked) << k.level;
    }
}

TEST_F(MainGameTest, TheTutorialGateRefusesEveryCellWhileNoTipIsShown) {
    profile->TutorialLevel = 1;
    auto level = Show(kBoard);
    ToPlay();
    EXPECT_EQ(Tile(0, 0, 0)->Show(0), 0);
    EXPECT_EQ(Tile(0, 0, 0)->isUncovered, 0);
    EXPECT_EQ(Tile(0, 0, 1)->Brake(0), 0);
    EXPECT_EQ(level->Mistakes, 0);
    EXPECT_EQ(level->Score, 0);
    // The gate looks at the profile on each call, so clearing the tutorial level opens the same
    // board without loading it again.
    profile->TutorialLevel = 0;
    EXPECT_EQ(Tile(0, 0, 0)->Show(0), 1);
    EXPECT_EQ(level->Score, 1) << "a coin for the uncovered tile";
    EXPECT_EQ(Label(game->CashLabel), std::to_string(profile->Gold)) << "the label follows at the next frame";
    Frame();
    // The label shows the profile's gold plus the coins earned in this level, while Gold itself
    // stays as it was.
    EXPECT_EQ(Label(game->CashLabel), std::to_string(profile->Gold + 1));
}

TEST_F(MainGameTest, DeveloperKeysWinAndLoseOnlyWithTheCheatSwitch) {
    // One key press reaches the screen's input step of the frame that polls it.
    auto press = [&](int key) {
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::KeyPress, key);
        // The release is scripted one frame after the press, and the two polls below consume both,
        // so no key is still held when the next case begins.
        runtimetest::Script(f + 1, eg::InputEvent::KeyRelease, key);
        for (int i = 0; i < 2; ++i) {
            eg::PollSystem();
            game->Interface();
        }
    };
    struct Case { int cheats; int key; int state; };
    for (auto k : {Case{0, 'W', TMainGame::STATE_GAME}, Case{1, 'W', TMainGame::STATE_WIN},
                   Case{0, 'L', TMainGame::STATE_GAME}, Case{1, 'L', TMainGame::STATE_LOSE}}) {
        eg::frameState.Cheats = k.cheats;
        Show(kBoard);
        ToPlay();
        press(k.key);
        // With the cheats off this runs all 200 frames, so a late change of state would be noticed
        // too.
        for (int i = 0; i < 200 && game->State == TMainGame::STATE_GAME; ++i) Frame();
        EXPECT_EQ(game->State, k.state) << char(k.key) << " with cheats " << k.cheats;
    }
    eg::frameState.Cheats = 0;
}

TEST_F(MainGameTest, ThePuzzleCountsIntoTheCurrentProfilesStatistics) {
    Show(kBoard);
    ToPlay();
    Tile(0, 0, 0)->Show(0);
    Tile(0, 0, 1)->Show(0);  // a mistake
    EXPECT_EQ(profile->Stats[3], 1) << "TilesUncovered";
    EXPECT_EQ(profile->Stats[5], 1) << "MistakesDone";
    EXPECT_EQ(profile->Gold, 0) << "coins are booked only at the level end";
}

// A level file that could not be read hands the screen no level: it is shown and kept up without
// a board, and the developer keys find nothing to win or lose.
TEST_F(MainGameTest, AShowingWithoutALevelStaysUpWithNothingToPlay) {
    game->SetLevel(nullptr);
    game->OnPrepare();
    eg::frameState.Cheats = 1;
    for (int i = 0; i < 120; ++i) Frame();
    // Calls the win and the hint directly, past the key and button handling, so both must cope
    // with a missing level themselves. The frames before and after cover the screen's own updates.
    game->CheatWin();
    game->UseHint();
    for (int i = 0; i < 60; ++i) Frame();
    eg::frameState.Cheats = 0;
    EXPECT_EQ(game->State, TMainGame::STATE_BEGIN);
    EXPECT_EQ(game->GetTimeSTring(), "00:00");
}

}  // namespace
}  // namespace playtest

// The frame every mini-game is built on: its clock, its Menu, Replay and Help buttons with their
// questions, the way back from a game, and the one-time tutorial question.
#include "tests/game/minigames/minigames_fixture.h"
#include "tests/support/report_capture.h"
#include "tests/support/shipped_asserts.h"

using namespace eg;

namespace {

using minitest::MiniGamesTest;

// Whole seconds on the driven clock, one noticed in each update.
void PlaySeconds(TMiniGameBase& g, int seconds) {
    // The clock has to move in steps with an update after each, because one update counts a single
    // second however much time has passed. One leap of 70 seconds would read 00:00:01 and not
    // 00:01:10.
    for (int i = 0; i < seconds; ++i) {
        runtimetest::g_clock += 1001;
        g.UpdateTime();
    }
}

TEST_F(MiniGamesTest, TheClockReadsHoursMinutesAndSecondsOfTwoDigitsAtLeast) {
    // The cases sit on the carries: 3599 is the last second before an hour and 3600 the first full
    // one. 360000 seconds are 100 hours, so with 61 more the hours grow to three digits in
    // "100:01:01".
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},     {9, "00:00:09"},       {10, "00:00:10"},        {70, "00:01:10"},
        {3599, "00:59:59"},  {3600, "01:00:00"},    {43200, "12:00:00"},     {360000 + 61, "100:01:01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Sets the clock back to zero, so the cases don't add up on the shared toy game.
        game->PrepareTime();
        PlaySeconds(*game, c.seconds);
        EXPECT_EQ(game->GetTimeString(), c.text);
    }
}

TEST_F(MiniGamesTest, TheClockCountsASecondOnlyAfterAWholeOneAndAStallAsOne) {
    game->PrepareTime();
    runtimetest::g_clock += 1000;
    game->UpdateTime();
    EXPECT_EQ(game->GetTimeString(), "00:00:00") << "the second is over only once 1000 ms have passed";
    // Brings the time since the start to 1001 ms, the first value that counts as a full second.
    runtimetest::g_clock += 1;
    game->UpdateTime();
    EXPECT_EQ(game->GetTimeString(), "00:00:01");
    // Five seconds without a frame, then frames again: one second, counted from the late frame.
    runtimetest::g_clock += 5000;
    game->UpdateTime();
    EXPECT_EQ(game->GetTimeString(), "00:00:02");
    // Had the stall's other four seconds been kept, this update would count one of them. Only 999
    // ms have passed since the late frame, so nothing is added.
    runtimetest::g_clock += 999;
    game->UpdateTime();
    EXPECT_EQ(game->GetTimeString(), "00:00:02");
    game->PrepareTime();
    EXPECT_EQ(game->GetTimeString(), "00:00:00");
}

TEST_F(MiniGamesTest, MenuAsksFirstThenLeavesForTheTitleWithoutABackTarget) {
    EnterGame();
    Click(game->ButtonMenu);
    Settle();
    ASSERT_TRUE(On(game, frameState.InfoPopUp));
    EXPECT_EQ(InfoText(), "Leave this game? The game in play will be lost.");
    EXPECT_TRUE(frameState.InfoPopUp->Button_Cancel->isEnabled);
    // Cancel must close the question and leave the same game on the screen.
    Click(frameState.InfoPopUp->Button_Cancel);
    Settle();
    EXPECT_FALSE(On(game, frameState.InfoPopUp));
    EXPECT_EQ(GetCurrAppScreen(), game);

    Click(game->ButtonMenu);
    Settle();
    Click(frameState.InfoPopUp->Button_Ok);
    // No way back was set in this test, so Menu falls back to the board registered as
    // "TitleScreen".
    EXPECT_EQ(SettleScreen(), board);
}

TEST_F(MiniGamesTest, AGameFromTheMapKeepsItsWayBackThroughReplaysAndUsesItOnce) {
    // Set before the game is entered, as a game started from the map would have it.
    miniGamesState.TPickMiniGames.BackTo = map;
    EnterGame();
    ASSERT_EQ(game->prepares, 1);
    runtimetest::g_clock += 4000;
    Frames(1);
    Click(game->ButtonReplay);
    Settle();
    ASSERT_TRUE(On(game, frameState.InfoPopUp));
    EXPECT_EQ(InfoText(), "Start this game again from the beginning?");
    Click(frameState.InfoPopUp->Button_Ok);
    EXPECT_EQ(SettleScreen(), game);
    EXPECT_EQ(game->prepares, 2) << "a replay enters the screen again: a new game";
    // The last digit is cut off, because frames run after the replay and may already have counted
    // a second or more. Anything from 00:00:00 to 00:00:09 passes.
    EXPECT_EQ(game->GetTimeString().substr(0, 7), "00:00:0");
    // The replay enters the screen again but must not use the way back up, or Menu below would end
    // at the title.
    EXPECT_EQ(miniGamesState.TPickMiniGames.BackTo, map);

    Click(game->ButtonMenu);
    Settle();
    Click(frameState.InfoPopUp->Button_Ok);
    EXPECT_EQ(SettleScreen(), map);
    EXPECT_FALSE(miniGamesState.TPickMiniGames.BackTo) << "used once";
}

TEST_F(MiniGamesTest, HelpShowsOnlyThePageOfTheGameBeingPlayed) {
    // Help picks its page by the slot the game holds, so the toy has to take the Tetris slot
    // before it is entered.
    PlayAs(kMiniTetris);
    EnterGame();
    Click(game->ButtonHelp);
    Settle();
    ASSERT_TRUE(On(game, miniGamesState.MiniTutorialPopUp));
    EXPECT_EQ(miniGamesState.MiniTutorialPopUp->CurrLessonInd, kMiniTetris);
    // Walks through all the pages, so the right one must be on and every other one off.
    for (int i = 0; i < kMiniGamesCount; ++i)
        EXPECT_EQ(miniGamesState.MiniTutorialPopUp->Lessons[size_t(i)]->isEnabled, i == kMiniTetris ? 1 : 0) << i;
    Click(miniGamesState.MiniTutorialPopUp->Button_Close);
    Settle();
    EXPECT_FALSE(On(game, miniGamesState.MiniTutorialPopUp));
    EXPECT_EQ(GetCurrAppScreen(), game);
}

using MiniGamesDeathTest = MiniGamesTest;

TEST_F(MiniGamesDeathTest, AWrongGameIndexStopsTheTestBuild) {
    // This style runs the test program afresh for each death check instead of carrying on in a
    // forked copy, which matters if other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PlayAs(kMiniMineSweeper);
    // The nearest wrong values on either side: one below the first index and one past the last.
    for (int index : {-1, kMiniGamesCount}) {
        SCOPED_TRACE(index);
        // The call dies in a child process, so the loop goes on to the next index. The pattern is
        // matched against what the child wrote to its error output.
        EXPECT_DEATH(MiniGameGlobal(index), "Assertion failed: .* no mini-game of index " + std::to_string(index));
    }
}

TEST_F(MiniGamesTest, AWrongGameIndexIsReportedAndReachesNoGamesSlot) {
    PlayAs(kMiniMineSweeper);
    // With this in scope the call that ends the process in the test above returns instead, so its
    // results can be checked.
    egtest::ShippedAsserts shipped;
    egtest::ReportCapture reports;
    for (int index : {-1, kMiniGamesCount, kMiniGamesCount + 3}) {
        SCOPED_TRACE(index);
        // Cleared for each index, so a report left from the round before can't satisfy the check
        // below.
        reports.Clear();
        EXPECT_FALSE(MiniGameGlobal(index));
        // MiniGameGlobal returns a reference that can be assigned to. For a wrong index it refers
        // to a spare slot, which has to be empty again at the next call.
        MiniGameGlobal(index) = New<minitest::ToyGame>();
        EXPECT_FALSE(MiniGameGlobal(index)) << "the spare slot keeps nothing";
        // An index of kMiniGamesCount lies right behind the last game's slot, the first one a
        // write past the end would hit.
        EXPECT_EQ(miniGamesState.MiniMineSweeper, Ref<TMiniGameBase>(game)) << "the last game's slot is untouched";
        EXPECT_TRUE(reports.Has("no mini-game of index " + std::to_string(index)));
        EXPECT_STREQ(MiniGameGlobalName(index), "");
        EXPECT_FALSE(MiniGameScreenAt(index));
        EXPECT_EQ(MiniGamePrice(index), 0);
    }
    // From here on the index is valid, and such a lookup must leave no report at all.
    reports.Clear();
    EXPECT_EQ(MiniGameGlobal(kMiniMineSweeper), Ref<TMiniGameBase>(game));
    EXPECT_EQ(MiniGameIndexOf(game.get()), kMiniMineSweeper);
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(MiniGamesTest, TheTutorialQuestionComesOncePerProfileAndGameWhateverTheAnswer) {
    PlayAs(kMiniMineSweeper);
    EnterGame();
    // The result is 1 when the question is put and 0 when this profile was asked before.
    ASSERT_EQ(game->AskTutorialOnce(kMiniMineSweeper), 1);
    Settle();
    ASSERT_TRUE(On(game, frameState.InfoPopUp));
    EXPECT_EQ(InfoText(), "First time here? Would you like to read how this game is played?");
    // The mark is set when the question appears, so a player who never answers isn't asked again
    // either.
    EXPECT_EQ(profile->MiniGamesTutorialQuestion[kMiniMineSweeper], 1) << "marked before the answer";
    Click(frameState.InfoPopUp->Button_Ok);
    Settle();
    EXPECT_TRUE(On(game, miniGamesState.MiniTutorialPopUp)) << "yes opens the rules of the game";
    EXPECT_EQ(miniGamesState.MiniTutorialPopUp->Lessons[kMiniMineSweeper]->isEnabled, 1);
    EXPECT_EQ(game->AskTutorialOnce(kMiniMineSweeper), 0);
    EXPECT_EQ(game->AskTutorialOnce(kMiniBattleShips), 1) << "each game asks for itself";

    // The marks live in the profile, so a new one starts with none set.
    profileState.Profile = AddProfile("OTHER");
    EXPECT_EQ(game->AskTutorialOnce(kMiniMineSweeper), 1) << "another player is asked again";
}

TEST_F(MiniGamesTest, YesToTheTutorialOnAScreenThatIsNoGameDoesNothing) {
    ChangeScreenInstantly(board);
    Frames(1);
    // Called directly, as the answer would call it. It is static and is handed no game, so it has
    // to cope with a current screen that isn't one.
    TMiniGameBase::YesShowTutorial();
    Settle();
    EXPECT_FALSE(On(board, miniGamesState.MiniTutorialPopUp));
}

}  // namespace

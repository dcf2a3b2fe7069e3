// The won and lost pop-ups of the mini-games: the reward of each game, paid once per win, the
// time, the picture, the darkening, and Replay and Menu from both.
#include "core/reflect.h"
#include "tests/game/minigames/minigames_fixture.h"

using namespace eg;

namespace {

using minitest::MiniGamesTest;

// The game object of a game screen with the counters the marbles and the blocks are paid by.
class ToyBoard : public TGameObject {
public:
    // Pays one gold apiece: 35 matched give 35.
    int Matched = 0;
    // Pays two gold apiece: 6 lines give 12.
    int LinesRemoved = 0;
    // The class is looked up by name, so the string must be the one RegisterToyBoard uses.
    const ClassInfo* GetClass() const override { return FindClass("TToyBoard"); }
};

// The game's code can't name a type from this test, so the two counters have to be entered under
// their names to be found.
void RegisterToyBoard() {
    ClassInfo& c = RegisterClassOf<ToyBoard>("TToyBoard", "TGameObject");
    EG_FIELD(c, ToyBoard, Matched);
    EG_FIELD(c, ToyBoard, LinesRemoved);
}

class MiniSummaryTest : public MiniGamesTest {
protected:
    void SetUp() override {
        MiniGamesTest::SetUp();
        RegisterToyBoard();
        toyBoard = New<ToyBoard>();
        // Win hands the pop-up just the toy screen, so the counters must be reachable from it,
        // here as a child named "Game".
        toyBoard->Name = "Game";
        game->AddChild(toyBoard);
    }
    // The toy game won, as a game ends: the pop-up set and shown over it.
    void Win(const std::string& picture) {
        // SetMiniGame is what makes a win new. Showing the pop-up again without it pays nothing,
        // while calling Win again pays once more.
        miniGamesState.MiniSummary->SetMiniGame(game, picture);
        ShowPop(miniGamesState.MiniSummary);
        Settle();
    }
    // Collects the names of all enabled pictures and not just the first, so one left on from an
    // earlier game makes the comparison fail.
    static std::vector<std::string> ShownPictures() {
        std::vector<std::string> shown;
        for (auto& child : miniGamesState.MiniSummary->Minis->Children)
            if (child->isEnabled) shown.push_back(child->Name);
        return shown;
    }
    Ref<ToyBoard> toyBoard;
};

TEST_F(MiniSummaryTest, EachGamePaysItsRewardIntoGoldAndCashEarned) {
    // The reward is the amount expected from the two counters or from the game's fixed sum. The
    // second Tetris row covers a win without lines, which still shows "+0".
    struct Case {
        int index;
        const char* picture;
        int matched, lines;
        int reward;
    } cases[] = {
        {kMiniBattleShips, "Battleships", 0, 0, 250},
        {kMiniSuperKulki, "Balls", 35, 0, 35},
        {kMiniPuzzles, "Puzzles", 0, 0, TMiniSummary::kPuzzlesReward},
        {kMiniTetris, "Tetris", 0, 6, 12},
        {kMiniTetris, "Tetris", 0, 0, 0},
        {kMiniWordSearch, "WordSearch", 0, 0, 300},
        {kMiniMineSweeper, "Minesweeper", 0, 0, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture + std::string(" ") + std::to_string(c.reward));
        PlayAs(c.index);
        EnterGame();
        toyBoard->Matched = c.matched;
        toyBoard->LinesRemoved = c.lines;
        // Both amounts are set afresh in each round so that rewards don't add up across cases, and
        // they differ so that a mix-up shows. For "Balls" they go from 40 to 75 and from 7 to 42.
        profile->Gold = 40;
        profile->Stats[6] = 7;
        Win(c.picture);
        EXPECT_EQ(miniGamesState.MiniSummary->Cash->CurrText, "+" + std::to_string(c.reward));
        EXPECT_EQ(profile->Gold, 40 + c.reward);
        EXPECT_EQ(profile->Stats[6], 7 + c.reward);
        EXPECT_EQ(ShownPictures(), std::vector<std::string>{c.picture});
    }
}

TEST_F(MiniSummaryTest, AWinPaysOnceEvenWhenItsPopUpShowsTwice) {
    PlayAs(kMiniBattleShips);
    EnterGame();
    Win("Battleships");
    ASSERT_EQ(profile->Gold, 250);
    HidePop(miniGamesState.MiniSummary);
    Settle();
    ShowPop(miniGamesState.MiniSummary);
    Settle();
    EXPECT_EQ(profile->Gold, 250) << "the same win shown again";
    EXPECT_EQ(miniGamesState.MiniSummary->Cash->CurrText, "+250");
    HidePop(miniGamesState.MiniSummary);
    Settle();
    // Win sets the game anew, so this counts as a second win: 250 + 250 = 500.
    Win("Battleships");
    EXPECT_EQ(profile->Gold, 500) << "a new win pays again";
}

TEST_F(MiniSummaryTest, WithoutAPlayerNothingIsPaidAndTheTextsShow) {
    EnterGame();
    // Only the global reference is cleared. The fixture's own one keeps the profile alive, so its
    // gold can still be read below.
    profileState.Profile = nullptr;
    Win("WordSearch");
    EXPECT_TRUE(On(game, miniGamesState.MiniSummary));
    EXPECT_EQ(miniGamesState.MiniSummary->Cash->CurrText, "+300");
    EXPECT_EQ(profile->Gold, 0);
}

TEST_F(MiniSummaryTest, TheTimeIsTheGamesClockAtTheWinAndTheScreenDarkens) {
    EnterGame();
    game->PrepareTime();
    for (int i = 0; i < 75; ++i) {
        // A second counts only once more than 1000 ms have passed, and one update counts one
        // second at most. That is why 75 steps of 1001 ms are taken, giving 1 minute and 15
        // seconds.
        runtimetest::g_clock += 1001;
        game->UpdateTime();
    }
    Win("WordSearch");
    EXPECT_EQ(miniGamesState.MiniSummary->Time->CurrText, "00:01:15");
    EXPECT_FLOAT_EQ(miniGamesState.MiniSummary->Black->RGB->a, 0.7f);
    // Three more seconds pass with frames running, enough to move the clock on if the game were
    // still updated.
    runtimetest::g_clock += 3000;
    Frames(3);
    EXPECT_EQ(game->GetTimeString(), "00:01:15") << "the game under the pop-up stands still";
}

TEST_F(MiniSummaryTest, ReplayFromTheWonPopUpRestartsTheGameAndKeepsTheWayBack) {
    miniGamesState.TPickMiniGames.BackTo = map;
    EnterGame();
    Win("WordSearch");
    Click(miniGamesState.MiniSummary->ButtonReplay);
    EXPECT_EQ(SettleScreen(), game);
    EXPECT_EQ(game->restarts, 1);
    // The first entry made it 1 and the replay enters the same screen again. Restart is counted
    // apart from this.
    EXPECT_EQ(game->prepares, 2);
    EXPECT_FALSE(On(game, miniGamesState.MiniSummary));
    EXPECT_EQ(miniGamesState.TPickMiniGames.BackTo, map);
    Win("WordSearch");
    Click(miniGamesState.MiniSummary->ButtonBack);
    EXPECT_EQ(SettleScreen(), map);
    // Leaving uses the way back up, whereas the replay above had to keep it.
    EXPECT_FALSE(miniGamesState.TPickMiniGames.BackTo);
}

TEST_F(MiniSummaryTest, TheLostPopUpReplaysItsSourceOrLeavesByTheWayBack) {
    struct Case {
        // The four cases pair both ways into the game with both buttons.
        bool fromMap;
        bool replay;
    } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fromMap ? "from the map, " : "from the chooser, ") + (c.replay ? "Replay" : "Menu"));
        miniGamesState.TPickMiniGames.BackTo = c.fromMap ? Ref<TAppScreen>(map) : nullptr;
        EnterGame();
        // The same toy game serves all four rounds, so a replay is measured from the count at this
        // point and not from zero.
        const int prepares = game->prepares;
        // Source has to be set before the click, because Replay goes to the screen it names.
        miniGamesState.MiniLose->Source = game;
        ShowPop(miniGamesState.MiniLose);
        Settle();
        EXPECT_FLOAT_EQ(miniGamesState.MiniLose->Black->RGB->a, 0.7f);
        Click(c.replay ? miniGamesState.MiniLose->ButtonReplay : miniGamesState.MiniLose->ButtonBack);
        // Replay returns to the game. Menu goes to the map if the game was entered from there, and
        // otherwise to the board that stands for the title screen.
        const Ref<TAppScreen> expected = c.replay ? Ref<TAppScreen>(game) : c.fromMap ? Ref<TAppScreen>(map) : board;
        EXPECT_EQ(SettleScreen(), expected);
        EXPECT_FALSE(On(game, miniGamesState.MiniLose));
        if (c.replay) { EXPECT_EQ(game->prepares, prepares + 1); }
        // The way back outlives a replay but not a Menu click. From the map, Replay leaves it set
        // and Menu clears it; from the chooser it was never set.
        EXPECT_EQ(miniGamesState.TPickMiniGames.BackTo != nullptr, c.fromMap && c.replay);
        EXPECT_EQ(game->restarts, 0) << "only the won pop-up runs Restart";
    }
}

}  // namespace

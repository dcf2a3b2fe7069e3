// The marbles screen from its file: a game played by pointer to its end with its reward, the next
// marbles on demand, the tutorial question once, and a replay that starts afresh.
#include "game/minigames/marbles_screen.h"
#include "tests/game/minigames/minigame_screen_fixture.h"

namespace minitest {
namespace {

// Plays the marbles screen, built from its data file, through pointer clicks and its own buttons.
// Tests put marbles straight onto the board to get a known position, then run frames until moves
// and removals end and compare the board with the labels, the profile's gold and the pop-ups. The
// profile, the clock and the mini-game state are shared with the screen, so each test sets the
// values it relies on before showing it.
class MarblesScreenTest : public MiniGameScreenTest {
protected:
    void SetUp() override {
        MiniGameScreenTest::SetUp();
        eg::RegisterMarblesClasses();
        AddPrototypes({"TSuperKulkiGame", "TSuperKulkiNext"});
        // A failed assertion leaves SetUp at once with no screen made, which is why TearDown tests
        // the pointer before using it.
        ASSERT_EQ(eg::FileType("DataFolder/Mini_Balls/Mini_Balls.AppScreen"), eg::FILETYPE_FILE);
        screen = eg::CreateMiniSuperKulki();
        screen->Setup();
    }
    void TearDown() override {
        // The hook lives in shared state, not in the screen, so it would outlast this test if it
        // were left set.
        eg::miniGamesState.TSuperKulkiGame.OnLose = nullptr;
        if (screen && screen->Game) screen->Game->FreeGame();
        screen.reset();
        MiniGameScreenTest::TearDown();
    }
    void Show() {
        eg::ChangeScreenInstantly(screen);
        Frames(2);
    }
    eg::TSuperKulkiGame& Board() { return *screen->Game; }
    // A tile's x and y are its centre, so no offset is needed.
    void ClickCell(int r, int c) { ClickAt(Board().Tile[r][c]->x, Board().Tile[r][c]->y); }
    int Marbles() {
        int n = 0;
        for (auto& row : Board().Tile)
            for (auto& cell : row) n += cell->Kulka ? 1 : 0;
        return n;
    }
    // ShowPer = 1 makes the marble fully grown. A growing one checks for a line when it reaches
    // full size, which would interfere with positions laid by hand.
    void Put(int r, int c, int colour) {
        auto k = Board().NewKulka();
        k->id = colour;
        k->ShowPer = 1;
        Board().Tile[r][c]->PutKulka(k);
    }
    std::string Text(const eg::Ref<eg::TUILabel>& l) { return l ? l->CurrText : "<none>"; }

    eg::Ref<eg::TMiniSuperKulki> screen;
};

TEST_F(MarblesScreenTest, TheFileHoldsEveryNamedObject) {
    EXPECT_TRUE(screen->Game);
    EXPECT_TRUE(screen->LabelScore);
    EXPECT_TRUE(screen->LabelTime);
    EXPECT_TRUE(screen->LabelMatched);
    EXPECT_TRUE(screen->ButtonNext);
    EXPECT_TRUE(screen->ButtonMenu);
    EXPECT_TRUE(screen->ButtonReplay);
    EXPECT_TRUE(screen->ButtonHelp);
    EXPECT_TRUE(eg::Cast<eg::TSuperKulkiNext>(screen->FindObject("Next")));
    for (auto& image : eg::miniGamesState.TKulka.Image) {
        ASSERT_TRUE(image);
        EXPECT_EQ(eg::AppImageWidth(image, 0), 80);
    }
}

TEST_F(MarblesScreenTest, AGamePlayedToItsEndPaysItsRemovedMarbles) {
    profile->Gold = 40;
    Show();
    // Growing in takes 20 draws, so 25 frames leave a margin.
    Frames(25);  // the start marbles grow in
    EXPECT_EQ(Marbles(), 5);
    // A row of four and a fifth marble sent into its gap by the pointer.
    for (auto& row : Board().Tile)
        for (auto& cell : row) cell->Free();
    // Columns 0 to 3 are filled, so the marble sent to (9, 4) completes a line of five: 5 matched
    // and 5 × 5 = 25 points. A move that removes a line brings no new marbles, hence the empty
    // board afterwards.
    for (int c = 0; c < 4; ++c) Put(9, c, 2);
    Put(2, 8, 2);
    ClickCell(2, 8);
    EXPECT_EQ(Board().Picked, Board().Tile[2][8]->Kulka);
    ClickCell(9, 4);
    for (int i = 0; i < 60 && (Board().MovingKulka || Board().DestroyingBalls); ++i) Frames(1);
    EXPECT_EQ(Board().Matched, 5);
    EXPECT_EQ(Board().Score, 25);
    EXPECT_EQ(Marbles(), 0);
    Frames(1);
    EXPECT_EQ(Text(screen->LabelScore), "25");
    EXPECT_EQ(Text(screen->LabelMatched), "5");

    // Then the next marbles, three a press, until they find no room.
    int presses = 0;
    // The board is empty here and has 100 cells. Without any lines, 33 presses place 99 marbles
    // and the 34th finds too little room; lines made by chance free cells, so the limit is 60.
    while (!Over(screen, eg::miniGamesState.MiniSummary) && presses < 60) {
        Click(screen->ButtonNext);
        for (int i = 0; i < 60 && Board().DestroyingBalls; ++i) Frames(1);
        if (++presses == 12) {
            Frames(25);
            Shots(screen, "marbles-play");
        }
    }
    ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniSummary)) << "after " << presses << " presses";
    EXPECT_LT(Board().CountFreeTiles().size(), 3u);
    // The next marbles may happen to form lines too, so only the first five are certain. The gold
    // is therefore checked against the actual count: 5 removed would give 45.
    EXPECT_GE(Board().Matched, 5);
    EXPECT_EQ(profile->Gold, 40 + Board().Matched) << "the reward is the removed marbles";
    Settle();
    Shots(screen, "marbles-end");
}

TEST_F(MarblesScreenTest, NextMarblesComeOnDemandButNotWhileAMarbleTravels) {
    Show();
    Frames(25);
    EXPECT_EQ(Marbles(), 5);
    Click(screen->ButtonNext);
    EXPECT_EQ(Marbles(), 8);
    EXPECT_EQ(Board().Score, 0);
    EXPECT_EQ(Board().Matched, 0);
    // A marble on its way: the button does nothing.
    for (auto& row : Board().Tile)
        for (auto& cell : row) cell->Free();
    Put(0, 0, 1);
    Board().ClickTile(Board().Tile[0][0]);
    // The nine-cell way along the row is long enough for the marble to be still moving when the
    // button is clicked.
    Board().ClickTile(Board().Tile[0][9]);
    ASSERT_TRUE(Board().MovingKulka);
    Click(screen->ButtonNext);
    // A travelling marble stands in no cell, so the count is 0 on its way; three added marbles
    // would push it above 1.
    EXPECT_LE(Marbles(), 1);
}

TEST_F(MarblesScreenTest, TheTutorialIsOfferedOnceAndReplayStartsAfresh) {
    // Zero means not asked yet. Showing the screen sets it to 1, and that keeps the question away
    // after the replay.
    profile->MiniGamesTutorialQuestion[1] = 0;
    Show();
    EXPECT_TRUE(Over(screen, eg::frameState.InfoPopUp));
    EXPECT_EQ(profile->MiniGamesTutorialQuestion[1], 1);
    Settle();
    Click(eg::frameState.InfoPopUp->Button_Cancel);
    Settle();
    EXPECT_FALSE(Over(screen, eg::frameState.InfoPopUp));
    // Changes the board first, so that five marbles after the replay can only come from a new
    // game.
    Click(screen->ButtonNext);
    // Moves the test clock by hand, so play time passes without waiting.
    runtimetest::g_clock += 3000;
    Frames(3);
    EXPECT_NE(screen->GetTimeString(), "00:00:00");
    // Replay asks first; OK starts a new game with the clock at zero.
    Click(screen->ButtonReplay);
    Settle();
    ASSERT_TRUE(Over(screen, eg::frameState.InfoPopUp));
    Click(eg::frameState.InfoPopUp->Button_Ok);
    EXPECT_EQ(SettleScreen(), screen);
    Frames(1);
    EXPECT_FALSE(Over(screen, eg::frameState.InfoPopUp)) << "asked once per profile";
    EXPECT_EQ(Marbles(), 5);
    EXPECT_EQ(Board().Score, 0);
    EXPECT_EQ(Text(screen->LabelTime), "00:00:00");
}

}  // namespace
}  // namespace minitest

// The falling-blocks screen from its file: a game played by keys to its end with its reward, the
// tutorial question once, and a replay that starts afresh.
#include "game/minigames/blocks_screen.h"
#include "tests/game/minigames/blocks_fixture.h"
#include "tests/game/minigames/minigame_screen_fixture.h"
#include "engine/base/base_state.h"

namespace minitest {
namespace {

class BlocksScreenTest : public MiniGameScreenTest {
protected:
    void SetUp() override {
        MiniGameScreenTest::SetUp();
        eg::RegisterBlocksClasses();
        AddPrototypes({"TTetrisGame", "TTetrisNext"});
        ASSERT_EQ(eg::FileType("DataFolder/Mini_Blocks/Mini_Blocks.AppScreen"), eg::FILETYPE_FILE);
        savedShapes = eg::miniGamesState.TTetrisBlock.BlockArrays;
        screen = eg::CreateMiniTetris();
        eg::baseState.BDir = "DataFolder/";
        screen->Setup();
        shipped = eg::miniGamesState.TTetrisBlock.BlockArrays;
    }
    void TearDown() override {
        eg::miniGamesState.TTetrisGame.OnLose = nullptr;
        eg::miniGamesState.TTetrisBlock.BlockArrays = savedShapes;
        screen.reset();
        MiniGameScreenTest::TearDown();
    }
    void Show() {
        eg::ChangeScreenInstantly(screen);
        Frames(2);
    }
    eg::TTetrisGame& Board() { return *screen->Game; }
    std::string Text(const eg::Ref<eg::TUILabel>& l) { return l ? l->CurrText : "<none>"; }
    // Moves the current piece by keys toward matrix column `column`, then drops it row by row until it
    // settles at its timed step.
    void Place(int column) {
        auto piece = Board().CurrBlock;
        ASSERT_TRUE(piece);
        // As near as the walls let it come.
        for (int i = 0; i < 10 && piece->c != column; ++i) Key(piece->c > column ? eg::KEY_LEFT : eg::KEY_RIGHT);
        for (int i = 0; i < 14 && Board().CurrBlock == piece; ++i) Key(eg::KEY_DOWN);
        for (int i = 0; i < 60 && Board().CurrBlock == piece && !Board().isStoped; ++i) Frames(1);
    }

    eg::Ref<eg::TMiniTetris> screen;
    std::vector<eg::Ref<eg::TTBPrefab>> savedShapes;
    std::vector<eg::Ref<eg::TTBPrefab>> shipped;  // read from the shipped file by the screen's set-up
};

TEST_F(BlocksScreenTest, TheFileHoldsEveryNamedObjectAndTheShapesAreRead) {
    EXPECT_TRUE(screen->Game);
    EXPECT_TRUE(screen->LabelScore);
    EXPECT_TRUE(screen->LabelTime);
    EXPECT_TRUE(screen->LabelMatched);
    EXPECT_TRUE(screen->ButtonMenu);
    EXPECT_TRUE(screen->ButtonReplay);
    EXPECT_TRUE(screen->ButtonHelp);
    EXPECT_TRUE(eg::Cast<eg::TTetrisNext>(screen->FindObject("Next")));
    EXPECT_EQ(eg::miniGamesState.TTetrisBlock.BlockArrays.size(), 7u);
    EXPECT_EQ(eg::AppImageWidth(eg::miniGamesState.TTetrisTile.Image, 0), 60);
    EXPECT_EQ(eg::AppImageWidth(eg::miniGamesState.TTetrisGame.BackImg, 0), 60);
}

TEST_F(BlocksScreenTest, AGamePlayedByKeysToItsEndPaysTwoGoldALine) {
    profile->Gold = 10;
    // Squares only, so that five of them side by side fill the two bottom rows.
    eg::miniGamesState.TTetrisBlock.BlockArrays = {blockstest::Shape({"##", "##"}, 3)};
    Show();
    for (int column : {0, 2, 4, 6, 8}) Place(column);
    EXPECT_EQ(Board().LinesRemoved, 2);
    EXPECT_EQ(Board().Score, 20);
    for (int i = 0; i < 40 && Board().isDestroying(); ++i) Frames(1);
    Frames(2);
    EXPECT_EQ(Text(screen->LabelScore), "20");
    EXPECT_EQ(Text(screen->LabelMatched), "2");
    // A few pieces of every colour for the look, then the stack in the middle grows to the top.
    eg::miniGamesState.TTetrisBlock.BlockArrays = shipped;
    Board().NextBlock = eg::New<eg::TTetrisBlock>();
    for (int column : {0, 7, 3}) Place(column);
    Shots(screen, "blocks-play");
    eg::miniGamesState.TTetrisBlock.BlockArrays = {blockstest::Shape({"##", "##"}, 3)};
    Board().NextBlock = eg::New<eg::TTetrisBlock>();
    for (int i = 0; i < 20 && !Over(screen, eg::miniGamesState.MiniSummary); ++i) Place(4);
    ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniSummary));
    EXPECT_EQ(Board().isStoped, 1);
    EXPECT_EQ(Board().LinesRemoved, 2);
    EXPECT_EQ(profile->Gold, 14) << "two gold a removed line";
    EXPECT_EQ(Text(eg::miniGamesState.MiniSummary->Heading), "Well played!");
    Settle();
    Shots(screen, "blocks-end");
}

TEST_F(BlocksScreenTest, AGameToppedOutWithoutALineSaysSoRatherThanPraise) {
    eg::miniGamesState.TTetrisBlock.BlockArrays = {blockstest::Shape({"##", "##"}, 3)};
    Show();
    for (int i = 0; i < 20 && !Over(screen, eg::miniGamesState.MiniSummary); ++i) Place(4);
    ASSERT_TRUE(Over(screen, eg::miniGamesState.MiniSummary));
    EXPECT_EQ(Board().LinesRemoved, 0);
    EXPECT_EQ(Text(eg::miniGamesState.MiniSummary->Heading), "No lines cleared");
    EXPECT_EQ(Text(eg::miniGamesState.MiniSummary->Cash), "+0");
    Settle();
    Shots(screen, "blocks-no-lines");
}

TEST_F(BlocksScreenTest, TheTutorialIsOfferedOnceAndReplayStartsAfresh) {
    profile->MiniGamesTutorialQuestion[3] = 0;
    Show();
    EXPECT_TRUE(Over(screen, eg::frameState.InfoPopUp));
    EXPECT_EQ(profile->MiniGamesTutorialQuestion[3], 1);
    Settle();
    Click(eg::frameState.InfoPopUp->Button_Cancel);
    Settle();
    Place(0);
    runtimetest::g_clock += 3000;
    Frames(3);
    ASSERT_NE(screen->GetTimeString(), "00:00:00");
    // While the question is open the piece stands still.
    Click(screen->ButtonReplay);
    ASSERT_TRUE(Over(screen, eg::frameState.InfoPopUp));
    auto piece = Board().CurrBlock;
    const int row = piece->r;
    for (int i = 0; i < 60; ++i) Frames(1);
    EXPECT_EQ(piece->r, row);
    Click(eg::frameState.InfoPopUp->Button_Ok);
    EXPECT_EQ(SettleScreen(), screen);
    Frames(1);
    EXPECT_FALSE(Over(screen, eg::frameState.InfoPopUp)) << "asked once per profile";
    EXPECT_EQ(Board().LinesRemoved, 0);
    EXPECT_EQ(Board().Score, 0);
    for (int r = 0; r < eg::TTetrisGame::Rows; ++r)
        for (auto& t : Board().Tile[r]) EXPECT_EQ(t->id, 0);
    EXPECT_EQ(Text(screen->LabelTime), "00:00:00");
}

}  // namespace
}  // namespace minitest

// Quick taps on the marbles, falling-blocks and battleships boards: a press and its release between
// two frames, through the platform's scripted input, count as one click each.
#include "tests/game/minigames/battleships_fixture.h"
#include "tests/game/minigames/blocks_fixture.h"
#include "tests/game/minigames/marbles_fixture.h"
#include "tests/support/mouse_frames.h"

namespace {

// Puts a press and its release into one input frame and checks that the board acts on them as a
// single click. TapFrame only delivers the mouse events; the board sees them when OnUpdate or the
// fixture's Frame runs after it. The battleships test goes through its fixture's own Tap and TapAt
// instead. The marbles and blocks fixtures forget the mouse before their base class takes the
// board down.
void TapFrame(int x, int y) { egtest::MouseFrame(egtest::TapEvents(x, y)); }

class MarblesTaps : public marblestest::MarblesBoardTest {
protected:
    void TearDown() override {
        egtest::ForgetMouse();
        MarblesBoardTest::TearDown();
    }
};

TEST_F(MarblesTaps, OneTapPicksAMarbleAndTheNextSendsIt) {
    auto a = Put(5, 5, 0);
    TapFrame(board->Tile[5][5]->x, board->Tile[5][5]->y);
    board->OnUpdate();
    EXPECT_EQ(board->Picked, a);
    EXPECT_FALSE(board->MovingKulka);
    TapFrame(board->Tile[5][8]->x, board->Tile[5][8]->y);
    board->OnUpdate();
    EXPECT_TRUE(board->MovingKulka);
}

class BlocksTaps : public blockstest::BlocksBoardTest {
protected:
    void TearDown() override {
        egtest::ForgetMouse();
        BlocksBoardTest::TearDown();
    }
};

TEST_F(BlocksTaps, OneTapOnThePieceTurnsItAQuarter) {
    auto p = Current({"#..", "###", "..."});
    p->r = 4;
    board->CountTilePosition(0, 0);
    TapFrame(p->GetX(*board) + 30, p->GetY(*board) + 30);
    Frame();
    // A clockwise quarter: the left column read from the bottom up, '.', '#', '#', becomes the top
    // row ".##".
    EXPECT_EQ(blockstest::Rows(p->Arr), (std::vector<std::string>{".##", ".#.", ".#."}));
    // A frame without events must not repeat the tap. A second quarter would leave the top row as
    // "...".
    egtest::MouseFrame({});
    Frame();
    EXPECT_EQ(blockstest::Rows(p->Arr)[0], ".##");
}

class BattleShipsTaps : public bstest::BattleShipsTest {};

TEST_F(BattleShipsTaps, OneTapOnTheComputersFieldFiresOneShot) {
    eg::SeedRnd(4);
    Enter();
    Tap(eg::miniGamesState.PutShipsWindow->ButtonOk);
    Settle();
    ASSERT_NE(TopPopUp(), eg::miniGamesState.PutShipsWindow);
    // Waits at most 600 steps for three moves and no ball in flight, so that the fall to 2 comes
    // from the tap below.
    for (int i = 0; i < 600 && !(game->State == 1 && game->Moves == 3 && !screen->isAnyCannonBall()); ++i) Steps(1);
    ASSERT_EQ(game->State, 1);
    auto water = Targets(false);
    auto cell = game->Fields[0]->At(water[0].first, water[0].second);
    TapAt(cell->GetMidX(), cell->GetMidY());
    EXPECT_EQ(game->Moves, 2);
    EXPECT_TRUE(screen->isAnyCannonBall());
}

}  // namespace

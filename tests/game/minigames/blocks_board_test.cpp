// The falling piece and the board: where a piece enters, its moves and turns, its timed steps,
// settling, full rows and the end of a game.
#include "tests/game/minigames/blocks_fixture.h"
#include "engine/services/services_state.h"
#include "game/minigames/minigames_state.h"

namespace blockstest {
namespace {

TEST_F(BlocksBoardTest, APieceEntersAtTheTopCentredByItsSize) {
    const std::pair<int, int> cases[] = {{1, 5}, {2, 4}, {3, 4}, {4, 3}, {5, 3}, {10, 0}};
    for (auto [size, column] : cases) {
        auto p = Current(std::vector<std::string>(size_t(size), std::string(size_t(size), '#')));
        EXPECT_EQ(p->r, 0);
        EXPECT_EQ(p->c, column) << "size " << size;
        EXPECT_EQ(p->NextMoveTime, eg::AppMilliSecs() + 750);
    }
}

TEST_F(BlocksBoardTest, ATurnIsAQuarterClockwiseAndFourGiveTheStartBack) {
    auto p = Current({"#..", "###", "..."});
    p->r = 5;
    const std::vector<std::string> start = Rows(p->Arr);
    p->Rotate(*board);
    // N(j, S-1-i) = A(i, j): the top row becomes the right column.
    EXPECT_EQ(Rows(p->Arr), (std::vector<std::string>{".##", ".#.", ".#."}));
    for (int i = 0; i < 3; ++i) p->Rotate(*board);
    EXPECT_EQ(Rows(p->Arr), start);
    EXPECT_EQ(p->r, 5);
    EXPECT_EQ(p->c, 4);
    // The shape it came from is never changed.
    EXPECT_EQ(Rows(eg::miniGamesState.TTetrisBlock.BlockArrays[0]->arr), start);
}

TEST_F(BlocksBoardTest, ATurnIntoAWallTheFloorOrATileIsRefusedWithoutAShift) {
    struct Case {
        const char* what;
        std::vector<std::string> shape;
        int r, c;
        int tileR, tileC;  // a settled tile, or -1
    };
    const std::vector<std::string> upright = {".#.", ".#.", ".#."}, flat = {"...", "###", "..."};
    const Case cases[] = {
        {"the left wall", upright, 5, -1, -1, -1},  // the bar stands in column 0; turned it needs column -1
        {"the right wall", upright, 5, 8, -1, -1},
        {"the floor", flat, 12, 4, -1, -1},  // the row lies in row 13; turned it needs row 14
        {"a tile", upright, 5, 4, 6, 4},
    };
    for (const Case& k : cases) {
        board->OnPrepare();
        auto p = Current(k.shape);
        p->r = k.r;
        p->c = k.c;
        if (k.tileR >= 0) board->Tile[k.tileR][k.tileC]->id = 2;
        ASSERT_TRUE(p->CheckMove(*board, 0, 0)) << k.what;
        p->Rotate(*board);
        EXPECT_EQ(Rows(p->Arr), k.shape) << k.what;
        EXPECT_EQ(p->r, k.r) << k.what;
        EXPECT_EQ(p->c, k.c) << k.what;
    }
    // With room the same turn is made, empty matrix rows off the board or not.
    board->OnPrepare();
    auto p = Current(upright);
    p->r = 5;
    p->c = -1 + 1;
    p->Rotate(*board);
    EXPECT_EQ(Rows(p->Arr), flat);
}

TEST_F(BlocksBoardTest, MovesStopAtTheWallsAndDownNeverSettles) {
    auto p = Current({"##", "##"});
    for (int i = 0; i < 8; ++i) p->MoveLeft(*board);
    EXPECT_EQ(p->c, 0);
    for (int i = 0; i < 12; ++i) p->MoveRight(*board);
    EXPECT_EQ(p->c, 8);
    for (int i = 0; i < 20; ++i) p->MoveDown(*board);
    EXPECT_EQ(p->r, 12);
    EXPECT_EQ(board->CurrBlock, p) << "Down does not settle the piece";
    EXPECT_EQ(Row(13), "..........");
}

TEST_F(BlocksBoardTest, APieceFallsARowEach750MsAndSettlesAtATimedStep) {
    auto p = Current({"##", "##"});
    // Due after 750 ms, measured at frame granularity.
    Frame(750);
    EXPECT_EQ(p->r, 0);
    Frame(1);
    EXPECT_EQ(p->r, 1);
    for (int i = 0; i < 30; ++i) Frame(20);  // 600 ms: no further step
    EXPECT_EQ(p->r, 1);
    Frame(151);
    EXPECT_EQ(p->r, 2);
    // Resting on the floor it stays movable until its next timed step settles it.
    p->r = 12;
    p->ResetTime();
    Frame(700);
    p->MoveLeft(*board);
    EXPECT_EQ(board->CurrBlock, p);
    Frame(51);
    EXPECT_NE(board->CurrBlock, p);
    EXPECT_EQ(Row(12), "...##.....");
    EXPECT_EQ(Row(13), "...##.....");
    EXPECT_EQ(board->CurrBlock->NextMoveTime, eg::AppMilliSecs() + 750) << "the next piece gets a full interval";
}

TEST_F(BlocksBoardTest, FourRowsAtOnceGiveFourLinesAndFortyPoints) {
    for (int r = 10; r <= 13; ++r) Fill(r, ".#########");
    Fill(9, "#.#.......", 5);  // a row with holes above
    auto p = Current({".#..", ".#..", ".#..", ".#.."});
    p->c = -1;
    p->r = 10;
    p->NextMoveTime = 0;
    Frame();
    EXPECT_EQ(board->LinesRemoved, 4);
    EXPECT_EQ(board->Score, 40);
    // The rows fade together while the piece is frozen, then the row above closes the gap.
    EXPECT_TRUE(board->isDestroying());
    for (int i = 0; i < 25 && board->isDestroying(); ++i) Frame();
    EXPECT_FALSE(board->isDestroying());
    Frame();
    EXPECT_EQ(Row(13), "#.#.......");
    EXPECT_EQ(board->Tile[13][0]->id, 5) << "moved rows keep their holes and colours";
    for (int r = 0; r <= 12; ++r) EXPECT_EQ(Row(r), "..........") << "row " << r;
}

TEST_F(BlocksBoardTest, ATileInTheTopRowEndsTheGameAtTheNextFrame) {
    Fill(1, "#.........");
    Frame();
    EXPECT_EQ(ends, 0) << "row 1 is not the end";
    // A tile in row 0 ends it before full rows are looked at.
    Fill(13, "##########");
    Fill(0, "....#.....");
    Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(board->isStoped, 1);
    auto p = board->CurrBlock;
    const int r = p->r;
    Frame(2000);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(p->r, r) << "a stopped board neither moves nor changes";
    EXPECT_EQ(Row(13), "##########");
}

TEST_F(BlocksBoardTest, KeysAndPressesBesideThePieceMoveAndTurnIt) {
    auto p = Current({"#..", "###", "..."});
    p->r = 4;
    board->CountTilePosition(0, 0);
    // Left of the matrix (even off the board) and below it: left and down in one press.
    eg::servicesState.Mouse.x = 10;
    eg::servicesState.Mouse.y = 1000;
    eg::servicesState.Mouse.LeftPressed = 1;
    Frame();
    EXPECT_EQ(p->c, 3);
    EXPECT_EQ(p->r, 5);
    // A press on an empty cell of the matrix does nothing; on a filled one it turns.
    eg::servicesState.Mouse.x = p->GetX(*board) + 2 * 60 + 30;
    eg::servicesState.Mouse.y = p->GetY(*board) + 30;
    Frame();
    EXPECT_EQ(Rows(p->Arr)[0], "#..");
    eg::servicesState.Mouse.x = p->GetX(*board) + 30;
    Frame();
    EXPECT_EQ(Rows(p->Arr)[0], ".##");
    eg::servicesState.Mouse.LeftPressed = 0;
}

TEST_F(BlocksBoardTest, WithoutShapesNoGameStarts) {
    UseShapes({});
    board->OnPrepare();
    EXPECT_FALSE(board->CurrBlock);
    EXPECT_FALSE(board->NextBlock);
    EXPECT_EQ(board->isStoped, 1);
    Frame(5000);
    EXPECT_EQ(ends, 0);
    // A piece made without shapes has no cells and stands anywhere.
    eg::TTetrisBlock piece;
    EXPECT_EQ(piece.Size, 0);
    EXPECT_EQ(piece.isHover(*board), 0);
}

}  // namespace
}  // namespace blockstest

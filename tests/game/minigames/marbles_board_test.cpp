// The marbles board's rules: the way a marble travels, its timing, the lines it removes and their
// points, several checks in one frame, the next marbles and the end of a game.
#include <set>

#include "tests/game/minigames/marbles_fixture.h"
#include "tests/support/report_capture.h"
#include "engine/services/services_state.h"

namespace marblestest {
namespace {

using Way = std::vector<std::pair<int, int>>;

TEST_F(MarblesBoardTest, ANewGameHasFiveMarblesInDistinctCellsThreeNextAndNoPoints) {
    board->OnPrepare();
    EXPECT_EQ(Marbles(), 5);
    for (auto& k : board->NextKulki) {
        ASSERT_TRUE(k);
        EXPECT_GE(k->id, 0);
        EXPECT_LE(k->id, 4);
        EXPECT_EQ(k->Tile, nullptr);
    }
    EXPECT_EQ(board->Score, 0);
    EXPECT_EQ(board->Matched, 0);
    // The board's place is the centre of its top-left cell.
    EXPECT_EQ(board->Tile[0][0]->x, 100);
    EXPECT_EQ(board->Tile[2][3]->x, 100 + 3 * 86);
    EXPECT_EQ(board->Tile[2][3]->y, 80 + 2 * 86);
}

TEST_F(MarblesBoardTest, TheWayIsAShortestOnePreferringLeftUpRightDown) {
    struct Case {
        int tr, tc;
        Way way;
    };
    const Case cases[] = {
        {4, 4, {{5, 4}, {4, 4}}},  // left before up
        {6, 6, {{5, 6}, {6, 6}}},  // right before down
        {5, 6, {{5, 6}}},
        {5, 1, {{5, 4}, {5, 3}, {5, 2}, {5, 1}}},
    };
    for (const Case& k : cases) {
        Clear();
        Put(5, 5, 0);
        auto way = board->FindWay(board->Tile[5][5], board->Tile[k.tr][k.tc]);
        EXPECT_EQ(Cells(way), k.way) << "to " << k.tr << "," << k.tc;
    }
}

TEST_F(MarblesBoardTest, TheWayGoesRoundMarblesAndThereIsNoneThroughAWall) {
    Put(5, 5, 0);
    Put(5, 4, 1);  // blocks the left
    Put(4, 5, 1);  // blocks up
    EXPECT_EQ(Cells(board->FindWay(board->Tile[5][5], board->Tile[4][4])),
              (Way{{5, 6}, {4, 6}, {3, 6}, {3, 5}, {3, 4}, {4, 4}}));
    // Walled in: the target cannot be reached.
    Put(5, 6, 1);
    Put(6, 5, 1);
    EXPECT_TRUE(board->FindWay(board->Tile[5][5], board->Tile[0][0]).IsEmpty());
}

TEST_F(MarblesBoardTest, AMarbleArrivesInUpdateTwoNMinusOne) {
    for (int n : {1, 4}) {
        Clear();
        auto k = Put(5, 5, 0);
        // Keep the arrival from bringing marbles or ending the game: it checks an empty line.
        board->ClickTile(board->Tile[5][5]);
        ASSERT_EQ(board->Picked, k);
        board->ClickTile(board->Tile[5][5 - n]);
        ASSERT_TRUE(board->MovingKulka);
        EXPECT_FALSE(board->Tile[5][5]->Kulka) << "the marble leaves its cell as it starts";
        int updates = 0;
        while (board->MovingKulka && updates < 50) {
            board->OnUpdate();
            ++updates;
        }
        EXPECT_EQ(updates, 2 * n - 1) << "a way of " << n << " cells";
        EXPECT_EQ(board->Tile[5][5 - n]->Kulka, k);
        EXPECT_EQ(k->Tile, board->Tile[5][5 - n].get());
        EXPECT_FALSE(board->Picked);
    }
}

TEST_F(MarblesBoardTest, PickingMovesThePickAndAnUnreachableCellLeavesItPicked) {
    auto a = Put(5, 5, 0);
    auto b = Put(0, 0, 1);
    board->ClickTile(board->Tile[5][5]);
    EXPECT_EQ(board->Picked, a);
    a->PickedPer = 0.5f;
    board->ClickTile(board->Tile[5][5]);
    EXPECT_EQ(board->Picked, a);
    EXPECT_EQ(a->PickedPer, 0.0f) << "the pulse starts again";
    board->ClickTile(board->Tile[0][0]);
    EXPECT_EQ(board->Picked, b);
    // b is walled into its corner.
    Put(0, 1, 2);
    Put(1, 0, 2);
    board->ClickTile(board->Tile[9][9]);
    EXPECT_FALSE(board->MovingKulka);
    EXPECT_EQ(board->Picked, b);
}

TEST_F(MarblesBoardTest, AWalkThatLosesItsLabelsDropsTheMoveAndReportsIt) {
    egtest::ReportCapture reports;
    auto k = Put(5, 5, 0);
    board->ClickTile(board->Tile[5][5]);
    // Labels no search would leave: the marble's cell far from the target, no nearer neighbour.
    for (auto& row : board->Tile)
        for (auto& cell : row) cell->Astar = 0;
    board->Tile[5][5]->Astar = 7;
    board->Tile[0][0]->Astar = 1;
    EXPECT_TRUE(board->AStar_MakeRoute(board->Tile[5][5]).IsEmpty());
    EXPECT_TRUE(reports.Has("the move is dropped"));
    // The game goes on: the marble still stands and can be sent.
    EXPECT_EQ(board->Tile[5][5]->Kulka, k);
    board->ClickTile(board->Tile[5][4]);
    EXPECT_TRUE(board->MovingKulka);
}

TEST_F(MarblesBoardTest, LinesScoreTheirCountAndItsSquare) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // rows 2.. of the board from column 2; 'X' is the marble checked
        int matched, score;
    };
    const Case cases[] = {
        {"a row of 5", {"OOXOO"}, 5, 25},
        {"a row of 6 (gap filled)", {"OOXOOO"}, 6, 36},
        {"a column of 5", {"X", "O", "O", "O", "O"}, 5, 25},
        {"a row and a column of 5 through one marble", {"OOXOO", "..O", "..O", "..O", "..O"}, 9, 81},
        {"four in a row", {"OOXO"}, 0, 0},
        {"four in a row and a fifth on the diagonal", {"OOXO", "...O"}, 0, 0},
    };
    for (const Case& k : cases) {
        Clear();
        board->Matched = board->Score = 0;
        board->DestroyingBalls.reset();
        int xr = 0, xc = 0, placed = 0;
        for (size_t r = 0; r < k.rows.size(); ++r)
            for (size_t c = 0; c < k.rows[r].size(); ++c) {
                const char ch = k.rows[r][c];
                if (ch == '.') continue;
                Put(2 + int(r), 2 + int(c), 3);
                ++placed;
                if (ch == 'X') xr = 2 + int(r), xc = 2 + int(c);
            }
        board->CheckMatch(xr, xc, 1);
        EXPECT_EQ(board->Matched, k.matched) << k.what;
        EXPECT_EQ(board->Score, k.score) << k.what;
        RunRemoval();
        EXPECT_EQ(Marbles(), placed - k.matched) << k.what;
    }
}

TEST_F(MarblesBoardTest, AMoveThatRemovesALineBringsNoMarblesOneThatRemovesNothingBringsThree) {
    PutRow(4, 0, "OOOO", 2);
    Put(9, 4, 2);
    board->ClickTile(board->Tile[9][4]);
    board->ClickTile(board->Tile[4][4]);
    for (int i = 0; i < 40 && board->MovingKulka; ++i) board->OnUpdate();
    EXPECT_EQ(board->Matched, 5);
    EXPECT_EQ(board->Score, 25);
    RunRemoval();
    EXPECT_EQ(Marbles(), 0);

    auto next = board->NextKulki[0];
    Put(9, 9, 1);
    board->ClickTile(board->Tile[9][9]);
    board->ClickTile(board->Tile[9][8]);
    for (int i = 0; i < 40 && board->MovingKulka; ++i) board->OnUpdate();
    EXPECT_EQ(Marbles(), 4);
    EXPECT_TRUE(next->Tile) << "the first next marble came onto the board";
    EXPECT_NE(board->NextKulki[0], next) << "three new next marbles wait";
}

TEST_F(MarblesBoardTest, ChecksInOneFrameJoinOneRemovalAndCountEachMarbleOnce) {
    // Two new marbles in one line both find it; then a column that shares a marble with the row.
    PutRow(6, 1, "OOOOO", 4);
    for (int r = 2; r <= 5; ++r) Put(r, 3, 4);
    board->CheckMatch(6, 1, 1);
    board->CheckMatch(6, 5, 1);
    EXPECT_EQ(board->Matched, 5);
    EXPECT_EQ(board->Score, 25);
    board->CheckMatch(2, 3, 1);  // the column of 5 through (6, 3), already counted
    EXPECT_EQ(board->Matched, 9);
    ASSERT_TRUE(board->DestroyingBalls);
    std::set<eg::TKulka*> distinct;
    for (auto& k : *board->DestroyingBalls) distinct.insert(k.get());
    EXPECT_EQ(distinct.size(), board->DestroyingBalls->size());
    RunRemoval();
    EXPECT_EQ(Marbles(), 0) << "every marble counted is removed";
}

TEST_F(MarblesBoardTest, TheGameEndsWhenTheNextMarblesFindFewerThanThreeFreeCellsOrFillTheBoard) {
    struct Case {
        int free;
        int ends;
        int marblesAfter;
    };
    for (const Case& k : {Case{2, 1, 98}, Case{3, 1, 100}, Case{0, 1, 100}}) {
        Clear();
        ends = 0;
        int left = 100 - k.free;
        // A chessboard of two colours never holds a line.
        for (int r = 0; r < 10 && left > 0; ++r)
            for (int c = 0; c < 10 && left > 0; ++c, --left) Put(r, c, (r + c) % 2);
        board->MoveMade();
        EXPECT_EQ(ends, k.ends) << k.free << " free cells";
        EXPECT_EQ(Marbles(), k.marblesAfter) << k.free << " free cells";
    }
}

// Three free cells: the next marbles fill the board. No move is left, so the game ends in that
// frame, unless a marble now stands in a line, whose removal frees cells again.
TEST_F(MarblesBoardTest, TheNextMarblesThatFillTheBoardEndTheGameAtOnceUnlessTheyMakeALine) {
    struct Case {
        const char* what;
        bool line;
        int ends;
    };
    for (const Case& k : {Case{"no line", false, 1}, Case{"a line", true, 0}}) {
        Clear();
        ends = 0;
        // A chessboard of colours 0 and 1 never holds a line; the last three cells stay free.
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                if (r * 10 + c < 97) Put(r, c, (r + c) % 2);
        if (k.line) {
            // Row 9 of colour 2 but for its free cells; the next marbles are colour 2 as well.
            for (int c = 0; c < 7; ++c) board->Tile[9][c]->Kulka->id = 2;
            for (auto& next : board->NextKulki) next->id = 2;
        }
        board->MoveMade();
        EXPECT_EQ(Marbles(), 100) << k.what;
        EXPECT_EQ(ends, k.ends) << k.what;
        if (k.line) {
            // The new marbles' own checks find the row when they have grown in.
            for (int c = 7; c < 10; ++c) board->CheckMatch(9, c, 1);
            RunRemoval();
            EXPECT_EQ(Marbles(), 90);
            EXPECT_EQ(ends, 0);
        }
    }
}

TEST_F(MarblesBoardTest, WhileAMarbleTravelsOrMarblesShrinkTheBoardIsBusyAndTakesNoClicks) {
    Put(5, 5, 0);
    auto other = Put(0, 0, 1);
    board->ClickTile(board->Tile[5][5]);
    board->ClickTile(board->Tile[5][0]);
    // The pointer on marble (0, 0), pressed.
    eg::servicesState.Mouse.x = 100;
    eg::servicesState.Mouse.y = 80;
    eg::servicesState.Mouse.LeftPressed = 1;
    board->OnUpdate();
    EXPECT_EQ(board->isGameBusy, 1);
    EXPECT_NE(board->Picked, other);
    EXPECT_FALSE(board->HoverKulka);
    eg::servicesState.Mouse.LeftPressed = 0;
    for (int i = 0; i < 40 && board->MovingKulka; ++i) board->OnUpdate();
    board->OnUpdate();
    EXPECT_EQ(board->isGameBusy, 0);
    EXPECT_EQ(board->HoverKulka, other);
}

}  // namespace
}  // namespace marblestest

// The mine field's rules: the mines, the counts, the uncovering, the loss and the win.
#include "tests/game/minigames/wmp_fixture.h"
#include "engine/services/services_state.h"

namespace {

using eg::Ref;
using eg::TMineSweeperGame;
using eg::TMSTile;

class MineFieldBoardTest : public wmptest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        board = eg::New<TMineSweeperGame>();
        board->OnWin = [this] { ++wins; };
        board->OnLose = [this] { ++losses; };
        board->OnPrepare();
    }
    // Lays the mines at the given cells instead of the random ones.
    void Lay(const std::vector<std::pair<int, int>>& mines) {
        for (auto& row : board->Tile)
            for (auto& t : row) t->isMine = t->Counter = 0;
        for (auto [r, c] : mines) board->Tile[r][c]->isMine = 1;
        board->InitNumbers();
    }
    int Count(const std::function<bool(const TMSTile&)>& what) const {
        int n = 0;
        for (auto& row : board->Tile)
            for (auto& t : row) n += what(*t) ? 1 : 0;
        return n;
    }
    Ref<TMineSweeperGame> board;
    int wins = 0, losses = 0;
};

TEST_F(MineFieldBoardTest, ANewGameHides36MinesAndCountsTheirNeighbours) {
    for (int game = 0; game < 3; ++game) {
        board->OnPrepare();
        ASSERT_EQ(board->Tile.size(), 15u);
        EXPECT_EQ(Count([](const TMSTile& t) { return t.isMine; }), 36);
        EXPECT_EQ(Count([](const TMSTile& t) { return t.isUncovered || t.isFlaged; }), 0);
        EXPECT_EQ(board->Moves, 0);
        for (int r = 0; r < 15; ++r)
            for (int c = 0; c < 15; ++c) {
                const auto& t = board->Tile[r][c];
                int around = 0;
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if ((dr || dc) && r + dr >= 0 && r + dr < 15 && c + dc >= 0 && c + dc < 15)
                            around += board->Tile[r + dr][c + dc]->isMine;
                EXPECT_EQ(t->Counter, t->isMine ? 0 : around) << r << "," << c;
            }
    }
}

TEST_F(MineFieldBoardTest, TheFirstClickIsNotProtected) {
    Ref<TMSTile> mine;
    for (auto& row : board->Tile)
        for (auto& t : row)
            if (t->isMine && !mine) mine = t;
    ASSERT_TRUE(mine);
    auto safeFlag = board->Tile[0][0]->isMine ? board->Tile[14][14] : board->Tile[0][0];
    safeFlag->isFlaged = 1;
    board->MakeMove(mine);
    EXPECT_EQ(board->Moves, 1);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(board->isGameActive, 0);
    EXPECT_EQ(mine->isError, 1);
    // Every mine shows; safe tiles keep their state, the flag on one included.
    EXPECT_EQ(Count([](const TMSTile& t) { return t.isMine && t.isUncovered; }), 36);
    EXPECT_EQ(Count([](const TMSTile& t) { return !t.isMine && t.isUncovered; }), 0);
    EXPECT_EQ(safeFlag->isFlaged, 1);
    // A finished board takes no more clicks and never wins.
    board->OnUpdate();
    EXPECT_EQ(wins, 0);
}

TEST_F(MineFieldBoardTest, AZeroCornerOpensItsRegionAndTheBorderingNumbersOnly) {
    // A wall of mines down column 5: the left five columns are one region with numbers at column 4.
    std::vector<std::pair<int, int>> wall;
    for (int r = 0; r < 15; ++r) wall.push_back({r, 5});
    Lay(wall);
    board->MakeMove(board->Tile[0][0]);
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c)
            EXPECT_EQ(board->Tile[r][c]->isUncovered, c <= 4 ? 1 : 0) << r << "," << c;
    EXPECT_EQ(board->Tile[7][4]->Counter, 3);
    EXPECT_EQ(losses, 0);
}

TEST_F(MineFieldBoardTest, TheWinNeedsEveryMineFlaggedAndEverySafeTileOpenAndComesTheNextFrame) {
    for (auto& row : board->Tile)
        for (auto& t : row)
            if (!t->isMine) board->MakeMove(t);
    EXPECT_EQ(Count([](const TMSTile& t) { return !t.isMine && t.isUncovered; }), 189);
    board->OnUpdate();
    EXPECT_EQ(wins, 0) << "the mines are not flagged";
    Ref<TMSTile> last;
    for (auto& row : board->Tile)
        for (auto& t : row)
            if (t->isMine) {
                t->isFlaged = 1;
                last = t;
            }
    last->isFlaged = 0;
    board->OnUpdate();
    EXPECT_EQ(wins, 0) << "one mine is not flagged";
    EXPECT_EQ(board->MarkedMines, 35);
    last->isFlaged = 1;
    board->OnUpdate();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(board->isGameActive, 0);
    EXPECT_EQ(board->MarkedMines, 36);
    board->OnUpdate();
    EXPECT_EQ(wins, 1) << "won once";
}

TEST_F(MineFieldBoardTest, AFlaggedSafeTileThatIsStillCoveredPreventsTheWin) {
    Lay({{0, 0}});
    board->Tile[0][0]->isFlaged = 1;
    // Everything open but one safe tile, which carries a flag.
    for (auto& row : board->Tile)
        for (auto& t : row)
            if (!t->isMine && !(t->r == 14 && t->c == 14)) t->isUncovered = 1;
    board->Tile[14][14]->isFlaged = 1;
    board->OnUpdate();
    EXPECT_EQ(wins, 0);
    // Uncovering it (a left click goes through a flag) completes the board and lifts its flag: the
    // count is the flags the board shows.
    board->MakeMove(board->Tile[14][14]);
    board->OnUpdate();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(board->Tile[14][14]->isFlaged, 0);
    EXPECT_EQ(board->MarkedMines, 1);
}

TEST_F(MineFieldBoardTest, TheSpreadingLiftsTheFlagsOfTheTilesItOpens) {
    std::vector<std::pair<int, int>> wall;
    for (int r = 0; r < 15; ++r) wall.push_back({r, 5});
    Lay(wall);
    board->Tile[3][2]->isFlaged = 1;  // opened by the spreading
    board->Tile[3][5]->isFlaged = 1;  // a mine, stays covered
    board->Tile[3][9]->isFlaged = 1;  // beyond the wall, stays covered
    board->MakeMove(board->Tile[0][0]);
    board->OnUpdate();
    EXPECT_EQ(board->Tile[3][2]->isFlaged, 0);
    EXPECT_EQ(board->MarkedMines, 2);
    EXPECT_EQ(board->MarkedMines, Count([](const TMSTile& t) { return t.isFlaged && !t.isUncovered; }));
}

TEST_F(MineFieldBoardTest, TheClickThatCompletesTheFieldWinsInItsOwnFrameAndNoClickAfterIt) {
    Ref<TMSTile> last;
    for (auto& row : board->Tile)
        for (auto& t : row) {
            t->DrawData();
            if (!t->isMine) t->isUncovered = 1;
            else {
                t->isFlaged = 1;
                last = t;
            }
        }
    last->isFlaged = 0;
    // The covered picture is not loaded here: a tile's hover area is its corner point.
    eg::servicesState.Mouse.x = last->x;
    eg::servicesState.Mouse.y = last->y;
    eg::servicesState.Mouse.RightPressed = 1;
    board->OnUpdate();
    EXPECT_EQ(last->isFlaged, 1);
    EXPECT_EQ(wins, 1) << "the deciding flag wins in its own frame";
    EXPECT_EQ(board->MarkedMines, 36);
    // A left press in the next frame on the flagged mine is no loss.
    eg::servicesState.Mouse.RightPressed = 0;
    eg::servicesState.Mouse.LeftPressed = 1;
    board->OnUpdate();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(board->Moves, 0);

    // The same for the left click that opens the last safe tile.
    board->OnPrepare();
    wins = 0;
    Ref<TMSTile> lastSafe;
    for (auto& row : board->Tile)
        for (auto& t : row) {
            t->DrawData();
            if (t->isMine) t->isFlaged = 1;
            else if (t->Counter != 0 && !lastSafe) lastSafe = t;
            else t->isUncovered = 1;
        }
    eg::servicesState.Mouse.x = lastSafe->x;
    eg::servicesState.Mouse.y = lastSafe->y;
    board->OnUpdate();
    EXPECT_EQ(lastSafe->isUncovered, 1);
    EXPECT_EQ(wins, 1);
}

}  // namespace

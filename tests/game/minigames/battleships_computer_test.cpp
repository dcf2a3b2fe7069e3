// The computer opponent on fixed boards with a seeded generator: random shots never diagonal to a
// hit or into marked water, the hunt around a first hit and along the line of two, and the way out
// when no candidate is left.
#include <gtest/gtest.h>

#include <set>

#include "game/minigames/battleships_game.h"
#include "platform/os/system.h"
#include "tests/game/minigames/bs_board.h"

namespace {

using bstest::Cell;
using bstest::MakeBoard;

// The game with its shots written down instead of fired from a cannon.
class RecordingGame : public eg::TBattleShipGame {
public:
    std::vector<Cell> shots;
    int Fire(const eg::Ref<eg::TBSField>& cell, int) override {
        shots.push_back({cell->r, cell->c});
        --Moves;
        return 0;
    }
};

// Every cell the computer picks for its next shot on that board, over many seeds.
std::set<Cell> Choices(const std::vector<std::string>& rows, int seeds = 300) {
    std::set<Cell> picked;
    for (int s = 1; s <= seeds; ++s) {
        auto board = MakeBoard(rows);
        auto game = eg::New<RecordingGame>();
        game->Fields[1] = board.grid;
        game->Ships[1] = board.fleet;
        game->Moves = 3;
        eg::SeedRnd(uint32_t(s));
        game->MakeMove();
        EXPECT_EQ(game->shots.size(), 1u);
        if (!game->shots.empty()) picked.insert(game->shots[0]);
    }
    return picked;
}

TEST(BattleShipsComputer, ARandomShotIsNeverDiagonalToAHitNorAtAShotCell) {
    const std::vector<std::string> rows = {
        "..........",
        ".bb.......",  // sunk, its water not yet marked
        "..........",
        "......oo..",
        "......oo..",
        "..........",
        "........C.",
        "..........",
        "..........",
        "..........",
    };
    const std::set<Cell> forbidden = {{0, 0}, {0, 3}, {2, 0}, {2, 3}, {1, 1}, {1, 2}, {3, 6}, {3, 7}, {4, 6}, {4, 7}};
    auto picked = Choices(rows, 400);
    for (auto& c : picked) EXPECT_EQ(forbidden.count(c), 0u) << c.first << "," << c.second;
    EXPECT_GT(picked.size(), 60u) << "the shot is drawn from all the other cells";
    EXPECT_TRUE(picked.count({6, 8})) << "an unhit ship's cells are candidates";
}

TEST(BattleShipsComputer, AfterOneHitItShootsOnlyTheOpenNeighboursNotBesideAnotherShip) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::set<Cell> expected;
    } cases[] = {
        {"all four sides open", {"..........", "..........", "..........", "....A.....", "....a.....", "....A....."},
         {{3, 4}, {5, 4}, {4, 3}, {4, 5}}},
        {"a shot side and another ship near one side",
         {"..........", "..........", "....o.....", "....a.B...", "....A.....", "....A....."},
         {{4, 4}, {3, 3}}},
        {"at the edge of the grid", {"a.........", "A.........", "A........."}, {{1, 0}, {0, 1}}},
    };
    for (auto& t : cases) EXPECT_EQ(Choices(t.rows), t.expected) << t.what;
}

TEST(BattleShipsComputer, AfterTwoHitsItFollowsTheShipsLineAtEitherEnd) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::set<Cell> expected;
    } cases[] = {
        {"vertical", {"..........", "..........", "....A.....", "....a.....", "....a.....", "....A....."},
         {{2, 4}, {5, 4}}},
        {"vertical, one end shot", {"..........", "....o.....", "....a.....", "....a.....", "....A....."}, {{4, 4}}},
        {"horizontal", {"..........", "..........", "...AaaA..."}, {{2, 3}, {2, 6}}},
        {"horizontal from the edge", {"aaA......."}, {{0, 2}}},
    };
    for (auto& t : cases) EXPECT_EQ(Choices(t.rows), t.expected) << t.what;
}

TEST(BattleShipsComputer, TheFirstDamagedShipIsHuntedBeforeAnyOtherShot) {
    auto picked = Choices({"..........", ".A........", ".a........", "..........", "......b...", "......B..."});
    EXPECT_EQ(picked, (std::set<Cell>{{1, 1}, {3, 1}, {2, 0}, {2, 2}})) << "ship A comes first in the fleet";
}

TEST(BattleShipsComputer, WithNoCandidateLeftItShootsAnyUnshotCell) {
    // A hand-made board that breaks the placement rule: every neighbour of the one hit is shot or
    // beside another ship, so the hunt finds no cell.
    const std::vector<std::string> rows = {
        ".o.B......",
        "oaAA......",
        ".o........",
    };
    auto picked = Choices(rows, 200);
    ASSERT_FALSE(picked.empty());
    auto board = MakeBoard(rows);
    for (auto& c : picked) EXPECT_EQ(board.grid->At(c.first, c.second)->isHit, 0) << c.first << "," << c.second;
    EXPECT_GT(picked.size(), 20u);
}

TEST(BattleShipsComputer, WithNoUnshotCellLeftItHandsTheTurnBack) {
    std::vector<std::string> rows(10, std::string(10, 'o'));
    auto board = MakeBoard(rows);
    auto game = eg::New<RecordingGame>();
    game->Fields[1] = board.grid;
    game->Ships[1] = board.fleet;
    game->State = 2;
    game->Moves = 2;
    game->MakeMove();
    EXPECT_TRUE(game->shots.empty());
    EXPECT_EQ(game->State, 1);
    EXPECT_EQ(game->Moves, 3);
}

}  // namespace

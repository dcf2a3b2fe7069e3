// The battleships game's own rules: the end test (a win found before a loss, and only once the
// cross-out lines have grown), the water marked around sunk ships, and the fixed layout that
// replaces a random one that runs out of time.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/clock.h"
#include "game/minigames/battleships.h"
#include "game/minigames/battleships_game.h"
#include "platform/os/system.h"
#include "tests/game/minigames/bs_board.h"
#include "engine/base/base_state.h"

namespace {

using bstest::Cell;
using bstest::MakeBoard;

// Checks how the game ends, marks water and lays out the computer's fleet by calling its methods
// directly, with no input or frame loop. The counting game replaces the win and loss handlers with
// counters, and the table joins it to a screen whose cross-out lines start at length zero. Side 0
// is the computer and side 1 the player in fleets, grids and lines alike. A line's sx is its drawn
// length: drawing a sunk ship makes it grow, and the end test waits until it reaches 1.
class CountingGame : public eg::TBattleShipGame {
public:
    int wins = 0, losses = 0;
    int Win() override { return ++wins; }
    int Lose() override { return ++losses; }
};

// A game on a bare screen that holds only its 2 × 10 cross-out lines.
struct Table {
    eg::Ref<eg::TBattleShips> screen = eg::New<eg::TBattleShips>();
    eg::Ref<CountingGame> game = eg::New<CountingGame>();
    Table() {
        for (auto& side : screen->Lines)
            for (auto& line : side) {
                line = eg::New<eg::TGameObject>();
                line->TFR->sx = 0;
            }
        // The game is linked to the screen twice, as a child and as its Game, before any test
        // calls into it.
        screen->AddChild(game);
        screen->Game = game;
    }
    // Sets all ten lines of the side, although the fleets made here have a single ship.
    void SetLines(int side, float sx) {
        for (auto& line : screen->Lines[side]) line->TFR->sx = sx;
    }
    // One ship stands for a whole fleet, and its sunk flag is set directly, without any hits. The
    // side's former list is replaced.
    void Fleet(int side, bool sunk) {
        game->Ships[side] = eg::New<eg::TBSShipList>();
        auto ship = eg::CreateBattleShip(side, 1, 0, 0);
        ship->isDestroyed = sunk ? 1 : 0;
        game->Ships[side]->AddLast(ship);
    }
};

TEST(BattleShipsEnd, AWinIsFoundBeforeALossAndOnlyOnceTheLinesAreFull) {
    struct Case {
        const char* what;
        bool sunk0;
        float lines0;
        bool sunk1;
        float lines1;
        // The expected number of calls to each handler after one end test. In the last case side 0
        // is sunk but its lines are at 0.5, so no win is found and the player's full lines give
        // the loss.
        int wins, losses;
    } cases[] = {
        {"nothing sunk", false, 0, false, 0, 0, 0},
        {"the computer's fleet sunk, its last line still growing", true, 0.99f, false, 0, 0, 0},
        {"the computer's fleet sunk and crossed out", true, 1, false, 0, 1, 0},
        {"the player's fleet sunk and crossed out", false, 0, true, 1, 0, 1},
        {"both sunk and crossed out in one frame", true, 1, true, 1, 1, 0},
        {"both sunk, only the player's lines full", true, 0.5f, true, 1, 0, 1},
    };
    for (auto& t : cases) {
        // A new table for each case, so the counters start at zero and no line length carries
        // over.
        Table table;
        table.Fleet(0, t.sunk0);
        table.Fleet(1, t.sunk1);
        table.SetLines(0, t.lines0);
        table.SetLines(1, t.lines1);
        table.game->CheckGameOver();
        EXPECT_EQ(table.game->wins, t.wins) << t.what;
        EXPECT_EQ(table.game->losses, t.losses) << t.what;
    }
}

TEST(BattleShipsEnd, AnEmptyPlayerFleetCountsAsSunkButLosesNothingWhileItsLinesAreShort) {
    Table table;
    table.Fleet(0, false);
    // A new game starts with the player's list empty like this, and with no ship afloat it counts
    // as destroyed. Only the lines, still at zero, hold the loss back.
    table.game->Ships[1] = eg::New<eg::TBSShipList>();
    EXPECT_EQ(table.game->AreShipsDestroyed(1), 1);
    table.game->CheckGameOver();
    EXPECT_EQ(table.game->losses, 0);
}

TEST(BattleShipsEnd, ASunkShipsLineGrowsOnItsRosterAndStopsAtFullLength) {
    Table table;
    auto ship = eg::CreateBattleShip(0, 2, 64, 264);
    // The ship is made by hand here, so it has to be given its line; NewGame does this for the
    // computer's fleet.
    ship->Line = table.screen->Lines[0][0];
    ship->Line->Disable();
    const float saved = eg::baseState.delta;
    // A delta of 1 makes each Draw count as one full step. The value is global, so it is put back
    // at the end.
    eg::baseState.delta = 1;
    ship->Draw();
    EXPECT_EQ(ship->Line->isEnabled, 0) << "an afloat ship's line stays hidden";
    ship->isDestroyed = 1;
    // Short of full after 99 draws and full by 104, so a step is close to 0.01. The spare draws
    // absorb rounding and show that the length stops at 1 instead of running past it.
    for (int i = 0; i < 99; ++i) ship->Draw();
    EXPECT_EQ(ship->Line->isEnabled, 1);
    EXPECT_LT(ship->Line->TFR->sx, 1.0f);
    EXPECT_EQ(table.game->isAnyLineDrawing(), 1);
    for (int i = 0; i < 5; ++i) ship->Draw();
    EXPECT_FLOAT_EQ(ship->Line->TFR->sx, 1.0f) << "about 100 frames, then exactly full length";
    EXPECT_EQ(table.game->isAnyLineDrawing(), 0);
    eg::baseState.delta = saved;
}

TEST(BattleShipsWater, TheWaterAroundEverySunkShipIsMarkedOnBothGrids) {
    Table table;
    // Small letters are hit parts and capitals are unhit ones, so the ship in row 1 is sunk while
    // the one in column 6 is only damaged.
    auto mine = MakeBoard({
        "..........",
        ".aa.......",
        "..........",
        "......B...",
        "......b...",
    });
    auto theirs = MakeBoard({"c.........", ".........."}, 0, 320, 330);
    table.game->Fields[1] = mine.grid;
    table.game->Fields[0] = theirs.grid;
    table.game->CleanDestroyedShips();
    std::set<Cell> marked;
    for (auto& row : mine.grid->Fields)
        for (auto& cell : row)
            if (cell->isHit && !cell->Ship) marked.insert({cell->r, cell->c});
    // The ship lies on (1, 1) and (1, 2), so the block around it is 3 by 4 cells; less its own
    // two, that leaves 10.
    EXPECT_EQ(marked, (std::set<Cell>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}))
        << "around the sunk ship only, not around the damaged one";
    EXPECT_EQ(mine.ships['B']->Hits, 1) << "marking is not a hit";
    // A sunk single in the corner has just three neighbours on the grid; the other five positions
    // fall outside and must be passed over. The cell two columns away stays unmarked.
    EXPECT_EQ(theirs.grid->At(0, 1)->isHit, 1);
    EXPECT_EQ(theirs.grid->At(1, 1)->isHit, 1);
    EXPECT_EQ(theirs.grid->At(1, 0)->isHit, 1);
    EXPECT_EQ(theirs.grid->At(0, 2)->isHit, 0);
}

// The game whose random layout runs out of time at the third ship.
class TimeOutGame : public eg::TBattleShipGame {
public:
    int calls = 0;
    int RandomizeShipPosition(const eg::Ref<eg::TBSShip>& ship, int side) override {
        if (++calls == 3) return 1;
        return TBattleShipGame::RandomizeShipPosition(ship, side);
    }
};

TEST(BattleShipsLayout, ARandomLayoutOutOfTimeGivesTheComputerTheFixedOne) {
    eg::SeedRnd(2);
    auto game = eg::New<TimeOutGame>();
    game->NewGame();
    // Still 3 after NewGame has returned, so the fixed layout is placed without going through this
    // method.
    EXPECT_EQ(game->calls, 3) << "the random layout stops at the time-out";
    // Start row, start column and direction of each ship, in the order of the fleet list.
    const struct {
        int r, c, vertical;
    } fixed[10] = {{0, 0, 1}, {2, 6, 1}, {0, 3, 0}, {0, 9, 1}, {4, 9, 1}, {9, 1, 0}, {3, 3, 1}, {5, 3, 1}, {7, 1, 1}, {6, 6, 1}};
    int k = 0;
    std::set<Cell> expected;
    for (auto& ship : *game->Ships[0]) {
        EXPECT_EQ(ship->sr, fixed[k].r) << k;
        EXPECT_EQ(ship->sc, fixed[k].c) << k;
        EXPECT_EQ(ship->isPionowo, fixed[k].vertical) << k;
        for (int i = 0; i < ship->Size; ++i)
            expected.insert(fixed[k].vertical ? Cell{fixed[k].r + i, fixed[k].c} : Cell{fixed[k].r, fixed[k].c + i});
        ++k;
    }
    // Comparing whole sets would reveal cells left behind by the two ships placed before the
    // time-out.
    EXPECT_EQ(bstest::ShipCells(*game->Fields[0]), expected) << "nothing of the random try is left";
    // The set merges equal cells, so 20 also proves that no two ships of the fixed layout overlap.
    EXPECT_EQ(expected.size(), 20u);
}

TEST(BattleShipsLayout, ANewGameMakesTheComputersFleetAndAnEmptyOneForThePlayer) {
    eg::SeedRnd(9);
    Table table;
    table.game->NewGame();
    ASSERT_EQ(table.game->Ships[0]->Count(), 10);
    int k = 0;
    for (auto& ship : *table.game->Ships[0]) {
        EXPECT_EQ(ship->Size, eg::kFleetSizes[k]);
        EXPECT_EQ(ship->BaseX, 64);
        // The roster runs down in steps of 64, from 264 for the first ship to 840 for the tenth.
        EXPECT_EQ(ship->BaseY, 200 + 64 * (k + 1));
        EXPECT_EQ(ship->Line, table.screen->Lines[0][k]);
        ++k;
    }
    EXPECT_EQ(table.game->Ships[1]->Count(), 0);
    EXPECT_EQ(table.game->State, 0);
    EXPECT_EQ(table.game->Fields[0]->DrawX, 320);
    EXPECT_EQ(table.game->Fields[1]->DrawX, 1000);
    // Holds its own reference, so the ship can still be looked at after OnPrepare whatever becomes
    // of the list.
    auto old = table.game->Ships[0]->First();
    table.game->OnPrepare();
    EXPECT_FALSE(old->Line) << "the last game's ships let go of their lines";
}

}  // namespace

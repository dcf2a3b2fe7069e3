// The battleships board rules: cells and grids, hits and sinking, the no-touching placement rule
// and the random layout the game and the editor share.
#include <gtest/gtest.h>

#include <set>

#include "engine/services/mouse.h"
#include "game/minigames/bs_layout.h"
#include "platform/os/system.h"
#include "tests/game/minigames/bs_board.h"
#include "engine/services/services_state.h"

namespace {

using bstest::Cell;
using bstest::MakeBoard;

// Checks the board rules on bare grids, without a screen or a running game. Most tests draw a
// board as text, where a capital is an unhit part, a small letter a hit one and o shot water, and
// then question the grid, its cells or its ships. Cells hold references to ships, so a hit on a
// cell is counted on its ship, and copying a grid moves those references. The placement tests
// cover the rule for one position first, then the random layout built on it, including the case
// where no position is left.
TEST(BattleShipsGrid, CellsLieTileSizeApartFromTheGridCorner) {
    auto grid = eg::New<eg::TBSPlayField>();
    grid->SetPosition(320, 330);
    auto first = grid->At(0, 0), last = grid->At(9, 9);
    EXPECT_EQ(first->x, 320);
    EXPECT_EQ(first->y, 330);
    EXPECT_EQ(first->GetMidX(), 350);
    EXPECT_EQ(first->GetMidY(), 360);
    // Nine tiles on from the corner: 320 + 540 = 860 and 330 + 540 = 870.
    EXPECT_EQ(last->x, 860);
    EXPECT_EQ(last->y, 870);
    EXPECT_EQ(grid->At(2, 7)->x, 320 + 7 * 60) << "the column runs right, the row down";
    EXPECT_EQ(grid->At(2, 7)->y, 330 + 2 * 60);
    // A position off the grid gives an empty reference, so code that looks at neighbours can ask
    // first and needs no range check of its own.
    EXPECT_FALSE(grid->At(10, 0));
    EXPECT_FALSE(grid->At(0, -1));
}

TEST(BattleShipsGrid, TheHoverCellIsTheUpperOrLeftOnAnEdgeAndNeverAShotOne) {
    auto grid = eg::New<eg::TBSPlayField>();
    grid->SetPosition(320, 330);
    // 320 + 60 = 380 is both the right border of column 0 and the left border of column 1. With y
    // on an edge too, four cells meet at this point and the first unshot one in row order wins.
    eg::servicesState.Mouse.x = 380;  // the edge between columns 0 and 1
    eg::servicesState.Mouse.y = 390;  // the edge between rows 0 and 1
    ASSERT_TRUE(grid->GetHoverField());
    EXPECT_EQ(grid->GetHoverField(), grid->At(0, 0));
    grid->At(0, 0)->isHit = 1;
    EXPECT_EQ(grid->GetHoverField(), grid->At(0, 1)) << "a shot cell is skipped for the next one on the edge";
    eg::servicesState.Mouse.x = 100;
    EXPECT_FALSE(grid->GetHoverField());
}

TEST(BattleShipsShots, AHitCountsOnTheShipAndTheLastOneSinksIt) {
    auto b = MakeBoard({"AA........", "..........", "....B....."});
    auto a = b.ships['A'], single = b.ships['B'];
    // Hitting the cell passes the hit on to the ship; the next shot calls the ship directly to see
    // its answer, which is 1 when it sinks.
    b.grid->At(0, 0)->Hit();
    EXPECT_EQ(a->Hits, 1);
    EXPECT_EQ(a->isDestroyed, 0);
    EXPECT_EQ(a->OnHit(0, 1), 1) << "the second of two hits sinks a ship of two";
    EXPECT_EQ(a->isDestroyed, 1);
    b.grid->At(2, 4)->Hit();
    EXPECT_EQ(single->isDestroyed, 1) << "a ship of one sinks with its first hit";
    b.grid->At(5, 5)->Hit();
    EXPECT_EQ(b.grid->At(5, 5)->isHit, 1) << "a miss only marks the cell";
}

TEST(BattleShipsShots, NoCellDiagonalToAHitPartIsGoodForFire) {
    auto b = MakeBoard({
        "..........",
        "..a.......",
        "..A.......",
        "..........",
        "o.........",
        "..........",
        ".........B",
    });
    struct Case {
        int r, c, good;
    } cases[] = {
        {0, 1, 0}, {0, 3, 0}, {2, 1, 0}, {2, 3, 0},  // diagonal to the hit part
        {0, 2, 1}, {1, 1, 1}, {1, 3, 1},             // beside it: may still be ship
        {2, 2, 1},                                   // the unshot part itself
        {1, 2, 0},                                   // shot
        {4, 0, 0},                                   // shot water
        {5, 8, 1}, {7, 8, 1},                        // diagonal to an unhit part
        {9, 9, 1},                                   // the corner looks only inside
    };
    // Ships are straight and never touch, so a cell diagonal to a hit part cannot hold a ship. The
    // hit at (1, 2) rules out four cells this way, while the unhit B at (6, 9) rules out none.
    for (auto& t : cases) EXPECT_EQ(b.grid->isFieldGoodForFire(t.r, t.c), t.good) << t.r << "," << t.c;
}

TEST(BattleShipsShots, AGridWithoutShipsShownHidesOnlyTheUnshotParts) {
    auto b = MakeBoard({"Aa........"});
    // Only (0, 1) is a hit part. The unhit part beside it and a position off the grid both answer
    // 0, so neither gives a ship away.
    EXPECT_EQ(b.grid->isShipHitAt(0, 1), 1);
    EXPECT_EQ(b.grid->isShipHitAt(0, 0), 0);
    EXPECT_EQ(b.grid->isShipHitAt(-1, 0), 0);
}

TEST(BattleShipsGrid, CopyFromHandsTheSameShipsOverAndEmptiesTheSource) {
    auto from = MakeBoard({"AAA.......", "..........", "B........."});
    auto to = eg::New<eg::TBSPlayField>();
    // A ship already on the target, to show that copying replaces what was there and does not add
    // to it.
    to->At(5, 5)->Ship = eg::CreateBattleShip(1, 1, 0, 0);
    to->CopyFrom(from.grid);
    EXPECT_EQ(bstest::ShipCells(*to), (std::set<Cell>{{0, 0}, {0, 1}, {0, 2}, {2, 0}}));
    EXPECT_EQ(to->At(0, 1)->Ship, from.ships['A']) << "the ship itself, not a copy";
    // The source loses its cells altogether, not just its ships, so even (0, 0) gives an empty
    // reference afterwards.
    EXPECT_TRUE(from.grid->Fields.empty());
    EXPECT_FALSE(from.grid->At(0, 0));
}

// The placement rule as a table: one ship of three lies across row 4 from column 3.
TEST(BattleShipsPlacement, ShipsMayNeitherOverlapNorTouchNotEvenAtACorner) {
    // The ship covers columns 3 to 5 of row 4, so the cells from row 3 to 5 and column 2 to 6 are
    // closed to others. A start at column 7 is the nearest free one in the same row.
    auto b = MakeBoard({"..........", "..........", "..........", "..........", "...AAA...."});
    struct Case {
        const char* what;
        // The rule takes a start, a direction and a length, so a position can be judged without a
        // ship object.
        int r, c, vertical, size, ok;
    } cases[] = {
        {"overlapping", 4, 4, 1, 2, 0},
        {"end to end", 4, 6, 0, 2, 0},
        {"side by side", 5, 3, 0, 3, 0},
        {"corner to corner", 5, 6, 0, 1, 0},
        {"corner below the start", 5, 2, 1, 3, 0},
        {"one cell of water between", 4, 7, 0, 3, 1},
        {"one row of water between", 6, 3, 0, 3, 1},
        {"along the top edge", 0, 0, 0, 4, 1},
        {"along the right edge", 0, 9, 1, 4, 1},
        {"down to the bottom edge", 6, 0, 1, 4, 1},
    };
    for (auto& t : cases)
        EXPECT_EQ(eg::BSIsShipPositionOk(*b.grid, t.r, t.c, t.vertical, t.size), t.ok) << t.what;
}

// The layout the game and the editor both make: every ship placed, no two touching, ships of two
// cells and more starting at 0 to their size along their length.
TEST(BattleShipsPlacement, ARandomLayoutPlacesTheWholeFleetApartWithinTheStartRanges) {
    // Fixed seeds make a failure repeatable, and forty of them give the rule many different
    // layouts to hold in.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        eg::SeedRnd(seed);
        auto grid = eg::New<eg::TBSPlayField>();
        std::vector<eg::Ref<eg::TBSShip>> fleet;
        bool complete = true;
        for (int k = 0; k < 10; ++k) {
            auto ship = eg::CreateBattleShip(0, eg::kFleetSizes[k], 64, eg::FleetBaseY(k));
            // A result other than zero means this ship found no place. The rest are still tried,
            // but the layout is then skipped, since the checks below need the full fleet.
            if (eg::BSRandomizeShipPosition(*ship, grid, 2000)) complete = false;
            fleet.push_back(ship);
        }
        if (!complete) continue;  // a dead end: the callers make another layout
        EXPECT_EQ(bstest::ShipCells(*grid).size(), 20u) << "seed " << seed;
        for (auto& ship : fleet) {
            // The start index in the direction the ship runs: the row for a standing ship, the
            // column for a lying one.
            const int along = ship->isPionowo ? ship->sr : ship->sc;
            if (ship->Size > 1) {
                // A ship of four starts at 4 at the latest and so ends at 7 at the latest. Singles
                // are left out because this limit does not hold for them.
                EXPECT_LE(along, ship->Size) << "seed " << seed;
            }
            for (int i = 0; i < ship->Size; ++i) {
                const int r = ship->isPionowo ? ship->sr + i : ship->sr, c = ship->isPionowo ? ship->sc : ship->sc + i;
                ASSERT_TRUE(grid->At(r, c)) << "seed " << seed;
                EXPECT_EQ(grid->At(r, c)->Ship, ship);
                // Looks at the 3 by 3 block around each part. The ship's own cells are allowed,
                // and positions off the grid are skipped.
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if (auto n = grid->At(r + dr, c + dc)) {
                            EXPECT_TRUE(!n->Ship || n->Ship == ship) << "seed " << seed << " ships touch at " << r << "," << c;
                        }
            }
        }
    }
}

TEST(BattleShipsPlacement, ADeadEndIsToldAtOnceEvenWithAClockThatStandsStill) {
    // With the time fixed at 5000 no time limit can ever run out, so the call below returns only
    // if it notices by itself that no position is left.
    eg::SetMillisecsSource([] { return 5000; });
    auto b = MakeBoard({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // Single cells on every other row and column leave no free cell at all.
    auto blocker = eg::CreateBattleShip(1, 1, 0, 0);
    // One ship object serves as all 25 blockers. Every other cell lies next to one of them, even
    // (9, 9), which touches (8, 8) at a corner.
    for (int r = 0; r < 10; r += 2)
        for (int c = 0; c < 10; c += 2) b.grid->At(r, c)->Ship = blocker;
    auto ship = eg::CreateBattleShip(1, 4, 0, 0);
    EXPECT_EQ(eg::BSRandomizeShipPosition(*ship, b.grid, 1000), 1);
    // A failed try must leave the ship marked as not placed.
    EXPECT_EQ(ship->isPlaced, 0);
    // Takes the fixed clock away again, as the source is global and would otherwise reach later
    // tests.
    eg::SetMillisecsSource({});
}

TEST(BattleShipsShips, PutToFieldSetsTheBoxAndTheStartCell) {
    auto grid = eg::New<eg::TBSPlayField>();
    grid->SetPosition(1000, 330);
    auto ship = eg::CreateBattleShip(1, 3, 1664, eg::FleetBaseY(1));
    // The second roster place: 200 + 64 * 2 = 328.
    EXPECT_EQ(ship->BaseY, 328);
    ship->PutToField(2, 5, 1, grid);
    // The box starts at the corner of cell (2, 5): 1000 + 5 * 60 = 1300 and 330 + 2 * 60 = 450.
    // Standing, a ship of three is one tile wide and 3 * 60 = 180 high.
    EXPECT_EQ(ship->xx, 1300);
    EXPECT_EQ(ship->yy, 450);
    EXPECT_EQ(ship->ww, 60);
    EXPECT_EQ(ship->hh, 180);
    EXPECT_EQ(ship->sr, 2);
    EXPECT_EQ(ship->sc, 5);
    EXPECT_EQ(ship->isPlaced, 1);
    EXPECT_EQ(bstest::ShipCells(*grid), (std::set<Cell>{{2, 5}, {3, 5}, {4, 5}}));
}

}  // namespace

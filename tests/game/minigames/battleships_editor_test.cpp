// The placement editor: picking a ship up, dragging it by the cell it was taken at, turning it, and
// putting it down only where it touches no other ship.
#include <gtest/gtest.h>

#include <set>

#include "engine/services/mouse.h"
#include "game/minigames/bs_field_editor.h"
#include "platform/os/system.h"
#include "tests/game/minigames/bs_board.h"
#include "engine/services/services_state.h"

namespace {

using bstest::Cell;

// Drives a field editor one frame at a time through the shared mouse state and checks which ship
// it hovers over, holds, turns or puts down. The fixture lays three ships on a grid and in the
// editor's list; a test then presses on a ship to lift it, moves the pointer to see the position
// judged, and presses again to put it down. Results are read from the editor's fields and from the
// grid cells that point at a ship. The last test runs a layout instead, with a placement that is
// made to fail once.
constexpr int kX = 660, kY = 250;

class BattleShipsEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor = eg::New<eg::TBSFieldEditor>();
        editor->PlayField = eg::New<eg::TBSPlayField>();
        editor->PlayField->SetPosition(kX, kY);
        // A of four across row 0 from column 0; B of two down column 6 from row 3; C a single at (8, 8).
        Put('A', 4, 0, 0, 0);
        Put('B', 2, 3, 6, 1);
        Put('C', 1, 8, 8, 0);
        eg::servicesState.Mouse.LeftPressed = eg::servicesState.Mouse.RightPressed = 0;
    }
    void TearDown() override { eg::servicesState.Mouse.LeftPressed = eg::servicesState.Mouse.RightPressed = 0; }

    // The grid cells, the editor's list and the map all refer to the same ship object, so tests
    // can compare ships by identity.
    void Put(char name, int size, int r, int c, int vertical) {
        auto ship = eg::CreateBattleShip(1, size, 1664, 0);
        ship->PutToField(r, c, vertical, editor->PlayField);
        editor->Ships->AddLast(ship);
        ships[name] = ship;
    }
    // The pointer over the middle of cell (r, c), and a frame of the editor with these presses.
    void Frame(int r, int c, int left = 0, int right = 0) {
        // Tiles are 60 wide, so Frame(6, 3) points at x = 660 + 180 + 30 = 870 and y = 250 + 360 +
        // 30 = 640. The middle of a cell keeps clear of edges that two cells share.
        eg::servicesState.Mouse.x = kX + c * 60 + 30;
        eg::servicesState.Mouse.y = kY + r * 60 + 30;
        eg::servicesState.Mouse.LeftPressed = left;
        eg::servicesState.Mouse.RightPressed = right;
        editor->OnUpdate();
        // The mouse state is global, so a press must not outlive the one update it was meant for.
        eg::servicesState.Mouse.LeftPressed = eg::servicesState.Mouse.RightPressed = 0;
    }
    // Reads the grid rather than the ship's own start cell, so a held ship gives an empty set.
    std::set<Cell> CellsOf(char name) const {
        std::set<Cell> out;
        for (auto& row : editor->PlayField->Fields)
            for (auto& cell : row)
                if (cell->Ship == ships.at(name)) out.insert({cell->r, cell->c});
        return out;
    }

    eg::Ref<eg::TBSFieldEditor> editor;
    std::map<char, eg::Ref<eg::TBSShip>> ships;
};

TEST_F(BattleShipsEditorTest, AShipFollowsThePointerByTheCellItWasTakenAtAndIsPutDownThere) {
    Frame(0, 2);
    EXPECT_EQ(editor->Hover, ships['A']) << "the ship under the pointer lights";
    Frame(0, 2, 1);
    ASSERT_EQ(editor->Holded, ships['A']);
    EXPECT_TRUE(CellsOf('A').empty()) << "picked up, it leaves its cells";
    // The offset is start column minus pointer column: 0 - 2 = -2. Over column 3 the start then
    // becomes 3 - 2 = 1.
    EXPECT_EQ(editor->HoldDimC, -2);
    Frame(6, 3);
    EXPECT_EQ(editor->NewR, 6);
    EXPECT_EQ(editor->NewC, 1) << "the start cell keeps its offset from the pointer";
    EXPECT_EQ(editor->isNewPositionOk, 1);
    Frame(6, 3, 1);
    EXPECT_FALSE(editor->Holded);
    EXPECT_EQ(CellsOf('A'), (std::set<Cell>{{6, 1}, {6, 2}, {6, 3}, {6, 4}}));
    // The box moves with the ship: column 1 is 60 right of the grid corner and row 6 is 360 below
    // it.
    EXPECT_EQ(ships['A']->xx, kX + 60);
    EXPECT_EQ(ships['A']->yy, kY + 360);
}

TEST_F(BattleShipsEditorTest, APositionTouchingAnotherShipIsRefusedAndTheShipStaysHeld) {
    Frame(8, 8, 1);  // C
    ASSERT_EQ(editor->Holded, ships['C']);
    struct Case {
        const char* what;
        // The mark is the expected isNewPositionOk: 1 for a position that is allowed, 3 for one
        // that is refused.
        int r, c, mark;
    } cases[] = {
        {"diagonal to B's lower end", 5, 7, 3},
        {"one more cell away", 6, 8, 1},
        {"beside A", 1, 3, 3},
        {"on B", 3, 6, 3},
        {"along the edge", 9, 0, 1},
        {"where it was", 8, 8, 1},
    };
    // C has one cell, so its start is the pointer's cell. These frames carry no press, so it stays
    // held throughout, and its old cell counts as free because lifting it emptied the grid there.
    for (auto& t : cases) {
        Frame(t.r, t.c);
        EXPECT_EQ(editor->isNewPositionOk, t.mark) << t.what;
    }
    Frame(5, 7, 1);
    EXPECT_EQ(editor->Holded, ships['C']) << "a press on a refused position does nothing";
    Frame(6, 8, 1);
    EXPECT_FALSE(editor->Holded);
    EXPECT_EQ(CellsOf('C'), (std::set<Cell>{{6, 8}}));
}

TEST_F(BattleShipsEditorTest, AShipOffTheGridIsRefused) {
    // B covers rows 3 and 4, so taking it at row 4 gives a row offset of -1: pointer row 9 puts it
    // on rows 8 and 9, pointer row 0 would start it at -1.
    Frame(4, 6, 1);  // B by its second cell
    ASSERT_EQ(editor->Holded, ships['B']);
    Frame(9, 2);
    EXPECT_EQ(editor->NewR, 8);
    EXPECT_EQ(editor->isNewPositionOk, 1);
    Frame(0, 2);  // its first cell would lie above the grid
    EXPECT_EQ(editor->NewR, -1);
    EXPECT_EQ(editor->isNewPositionOk, 3);
}

TEST_F(BattleShipsEditorTest, TurningKeepsTheFirstCellAndAFitIsCheckedAgain) {
    Frame(3, 6, 1);
    ASSERT_EQ(editor->Holded, ships['B']);
    // B was taken at its first cell, so the offset is zero and the pointer's cell is the start
    // cell before and after the turn.
    Frame(3, 6, 0, 1);
    EXPECT_EQ(ships['B']->isPionowo, 0) << "the right button turns the held ship";
    Frame(3, 8);
    EXPECT_EQ(editor->NewC, 8);
    EXPECT_EQ(editor->isNewPositionOk, 1) << "across columns 8 and 9";
    Frame(3, 9);
    EXPECT_EQ(editor->isNewPositionOk, 3) << "its second cell would lie right of the grid";
    Frame(3, 9, 0, 1);
    // One more frame without a press, so that the mark read below belongs to the ship as it now
    // lies.
    Frame(3, 9);
    EXPECT_EQ(ships['B']->isPionowo, 1);
    EXPECT_EQ(editor->isNewPositionOk, 1) << "turned back down it fits again";
}

// With the right button standing in for the left, one press carries both.
TEST_F(BattleShipsEditorTest, ABothButtonsPressPutsDownWhereAllowedAndTurnsWhereRefused) {
    Frame(3, 6, 1);
    // Standing down from (1, 3), B would touch A's last cell at (0, 3), so the left press cannot
    // put it down and the right one takes effect.
    Frame(1, 3, 1, 1);  // down from beside A
    EXPECT_EQ(editor->Holded, ships['B']) << "refused: turned instead";
    EXPECT_EQ(ships['B']->isPionowo, 0);
    Frame(5, 2, 1, 1);
    EXPECT_FALSE(editor->Holded) << "allowed: put down";
    // Two cells in one row show that the press that put B down did not also turn it; a turn would
    // have given (5, 2) and (6, 2).
    EXPECT_EQ(CellsOf('B'), (std::set<Cell>{{5, 2}, {5, 3}}));
}

TEST_F(BattleShipsEditorTest, AShipPutDownUnmovedGoesBackToItsCells) {
    Frame(0, 3, 1);
    Frame(0, 3, 1);
    EXPECT_FALSE(editor->Holded);
    EXPECT_EQ(CellsOf('A'), (std::set<Cell>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
}

TEST_F(BattleShipsEditorTest, APointerWithinACellAboveOrLeftOfTheGridCountsAsTheFirstRowOrColumn) {
    // The offsets of -30 and -59 are both less than one tile, so they must give 0 and not -1. At
    // the other end 599 / 60 gives 9, the last column.
    eg::servicesState.Mouse.x = kX - 30;
    eg::servicesState.Mouse.y = kY - 59;
    EXPECT_EQ(editor->GetHoverR(), 0);
    EXPECT_EQ(editor->GetHoverC(), 0);
    eg::servicesState.Mouse.x = kX + 599;
    EXPECT_EQ(editor->GetHoverC(), 9);
}

TEST_F(BattleShipsEditorTest, OnceItsGridIsHandedOverTheEditorLeavesThePointerAlone) {
    auto game = eg::New<eg::TBSPlayField>();
    // CopyFrom hands the ships over and leaves the editor's grid without cells, while the ships
    // stay in the editor's list with their boxes unchanged.
    game->CopyFrom(editor->PlayField);
    Frame(0, 0, 1);
    EXPECT_FALSE(editor->Hover);
    EXPECT_FALSE(editor->Holded) << "a ship's box is still there, but its grid is gone";
    // 4 + 2 + 1 cells: the whole fleet arrived on the new grid.
    EXPECT_EQ(bstest::ShipCells(*game).size(), 7u);
}

// The editor whose layout reaches a dead end at the first try: the whole layout is made again.
class DeadEndOnceEditor : public eg::TBSFieldEditor {
public:
    int calls = 0;
    int RandomizeShipPosition(const eg::Ref<eg::TBSShip>& ship) override {
        // The seventh call reports failure without placing its ship; every other call does the
        // real placement.
        if (++calls == 7) return 1;
        return TBSFieldEditor::RandomizeShipPosition(ship);
    }
};

TEST(BattleShipsEditorLayout, ALayoutThatReachesADeadEndIsMadeAfresh) {
    eg::SeedRnd(11);
    auto editor = eg::New<DeadEndOnceEditor>();
    editor->PlayField = eg::New<eg::TBSPlayField>();
    for (int k = 0; k < 10; ++k) editor->Ships->AddLast(eg::CreateBattleShip(1, eg::kFleetSizes[k], 1664, eg::FleetBaseY(k)));
    editor->RandomizeShips();
    // A minimum and not an exact count, since the real placement may run into a dead end of its
    // own and cause another round.
    EXPECT_GE(editor->calls, 16) << "six ships, the dead end, then all ten again";
    EXPECT_EQ(bstest::ShipCells(*editor->PlayField).size(), 20u) << "every ship on the grid, none twice";
    for (auto& ship : *editor->Ships) {
        int cells = 0;
        // Counting ship by ship catches one that kept cells from the abandoned layout, which a
        // total alone could hide.
        for (auto& row : editor->PlayField->Fields)
            for (auto& cell : row) cells += cell->Ship == ship;
        EXPECT_EQ(cells, ship->Size);
    }
}

}  // namespace

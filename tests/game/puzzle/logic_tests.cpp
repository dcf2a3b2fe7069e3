// The input logic: hover, the drag along a straight line, release, blocking and the rules.
#include "tests/game/puzzle/puzzle_fixture.h"

#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/input/input.h"

#include <functional>
#include <tuple>

namespace puzzletest {
namespace {

// Plays small boards through the logic's Update, one frame of pointer and buttons at a time. A
// press starts a drag, later frames stretch it into a straight line of tiles in HoldedList, and
// the release applies the tool to that line, books score and mistakes at once and leaves timed
// effects on the tiles. A running effect blocks the next press, so tests call Settle between
// drags. The line rules also run within a frame, so tests that change tiles directly follow with a
// Frame at 0, 0, which is off the board.
std::vector<std::string> Board(int n, const std::string& fill = "0") {
    std::string row;
    for (int c = 0; c < n; ++c) row += (c ? " " : "") + fill;
    return std::vector<std::string>(size_t(n), row);
}

std::vector<int> Columns(const eg::TMosaicsTileList& list) {
    std::vector<int> out;
    for (auto& t : list) out.push_back(t->c);
    return out;
}
std::vector<int> RowsOf(const eg::TMosaicsTileList& list) {
    std::vector<int> out;
    for (auto& t : list) out.push_back(t->r);
    return out;
}

TEST_F(PuzzleTest, DragLines) {
    ASSERT_TRUE(Play(Board(10)));
    auto& lv = *logic->Level;
    int gridRight = int(lv.TileAt(0, 0, 9)->x) + 100, gridBottom = int(lv.TileAt(0, 9, 0)->y) + 100;
    struct Case {
        const char* what;
        int r, c, mx, my;
        std::vector<int> cols, rows;
    } cases[] = {
        {"column 2 to 7", 3, 2, CX(7), CY(3), {2, 3, 4, 5, 6, 7}, {3, 3, 3, 3, 3, 3}},
        {"back to 0", 3, 2, CX(0), CY(3), {2, 1, 0}, {3, 3, 3}},
        {"beyond the right end", 3, 2, gridRight, CY(3), {2, 3, 4, 5, 6, 7, 8, 9}, {3, 3, 3, 3, 3, 3, 3, 3}},
        {"below the grid", 7, 4, CX(4), gridBottom, {4, 4, 4}, {7, 8, 9}},
        {"no move", 3, 2, CX(2), CY(3), {2}, {3}},
        // From the start tile's corner (x, y) = (X + 40, Y + 40) is exactly diagonal: vertical.
        {"diagonal tie", 3, 2, int(lv.TileAt(0, 3, 2)->x) + 40, int(lv.TileAt(0, 3, 2)->y) + 40, {2, 2}, {3, 4}},
        // In the start's column band above it, far to the side within the band: up.
        {"column band", 5, 5, int(lv.TileAt(0, 5, 5)->x) + 33, CY(1), {5, 5, 5, 5, 5}, {5, 4, 3, 2, 1}},
    };
    for (auto& k : cases) {
        Frame(CX(k.c), CY(k.r), true);
        EXPECT_EQ(logic->isHolded, 1) << k.what;
        Frame(k.mx, k.my, true);
        EXPECT_EQ(Columns(logic->HoldedList), k.cols) << k.what;
        EXPECT_EQ(RowsOf(logic->HoldedList), k.rows) << k.what;
        // Numbers count from the pressed tile, not from the left: in the drag from column 2 back
        // to 0, column 2 is 1 and column 0 is 3.
        for (size_t i = 0; i < logic->HoldedList.size(); ++i)
            EXPECT_EQ(logic->HoldedList[i]->HoldNumber, int(i) + 1) << k.what;
        EXPECT_EQ(logic->GetHoldType(), 1);
        // Drops the line without applying it. The button is never let go between cases, yet the
        // next frame starts a new drag, since a button that is down is enough to begin one.
        logic->ClearHolded();
    }
}

TEST_F(PuzzleTest, ReleaseAppliesTheLineWithGrowingDelays) {
    logic->LineMoveTimeInterval = 50;
    ASSERT_TRUE(Play({"1 1 1 1 0"}));
    Drag(0, 0, 0, 3);
    // The clock moves only inside Frame, so this is still the time of the release, and the four
    // waits end at 0, 50, 100 and 150 after it.
    int now = eg::AppMilliSecs();
    for (int c = 0; c < 4; ++c) {
        auto tile = logic->Level->TileAt(0, 0, c);
        EXPECT_EQ(tile->isUncovered, 1);
        auto action = std::dynamic_pointer_cast<eg::TMosaicsTileCover_Action>(tile->Covers.back());
        ASSERT_TRUE(action) << c;
        EXPECT_EQ(action->WaitTime, now + c * 50) << c;
    }
    EXPECT_EQ(logic->Level->Score, 4);  // booked at once
    EXPECT_EQ(logic->isHolded, 0);
}

TEST_F(PuzzleTest, CancelledDrags) {
    struct Case {
        const char* what;
        std::function<void(PuzzleTest&)> end;
    } cases[] = {
        {"released above and left of the grid",
         [](PuzzleTest& t) {
             t.Frame(t.CX(3), t.CY(0), true);
             t.Frame(10, 10, false);
         }},
        {"a typed character",
         [](PuzzleTest& t) {
             eg::InputEvent e;
             // The event is marked for the coming input frame, which PollSystem then starts, so it
             // must be queued before the poll for the next Update to see it.
             e.frame = eg::InputFrame() + 1;
             e.type = eg::InputEvent::Char;
             e.a = 'a';
             eg::ScriptInput(e);
             eg::PollSystem();
             t.Frame(t.CX(3), t.CY(0), true);
             t.Frame(t.CX(3), t.CY(0), false);
         }},
        {"both buttons with the option on",
         [](PuzzleTest& t) {
             t.Host().RightMouseAvailable = 1;
             t.Frame(t.CX(3), t.CY(0), true, true);
             t.Frame(t.CX(3), t.CY(0), false);
         }},
    };
    for (auto& k : cases) {
        FreshHost();
        ASSERT_TRUE(Play({"1 1 1 1 1"}));
        Frame(CX(0), CY(0), true);
        k.end(*this);
        EXPECT_EQ(logic->isHolded, 0) << k.what;
        EXPECT_EQ(logic->Level->Mistakes, 0) << k.what;
        // Every cell holds the colour, so a line that was applied would add no mistake either. The
        // tile staying covered is what shows that the drag was dropped.
        EXPECT_EQ(logic->Level->TileAt(0, 0, 0)->isUncovered, 0) << k.what;
    }
}

TEST_F(PuzzleTest, RightButtonDragsTheOtherToolOnlyWithTheOption) {
    for (int option : {0, 1}) {
        FreshHost();
        Host().RightMouseAvailable = option;
        ASSERT_TRUE(Play({"1 0", "0 1"}));
        Frame(CX(1), CY(0), false, true);
        // isHolded tells which button drags and GetHoldType which tool. Without the option the
        // right button counts as the left one and uses the current tool, so both are 1.
        EXPECT_EQ(logic->isHolded, option ? 2 : 1);
        EXPECT_EQ(logic->GetHoldType(), option ? 2 : 1);
        Frame(CX(1), CY(0), false, true);
        Frame(CX(1), CY(0), false, false);
        // The hand on an empty cell is a mistake; the hammer is right.
        EXPECT_EQ(logic->Level->Mistakes, option ? 0 : 1) << option;
        Settle();
    }
}

TEST_F(PuzzleTest, HammerLineWithAMistakeLeavesTheCounterAtOne) {
    ASSERT_TRUE(Play({"0 1 0"}));
    logic->SetCurrHand(2);
    Drag(0, 0, 0, 2);
    EXPECT_EQ(Host().Counter, 1);
    EXPECT_EQ(logic->Level->Mistakes, 1);
}

TEST_F(PuzzleTest, TimedEffectsBlockHoverAndNewDrags) {
    ASSERT_TRUE(Play({"1 1 0"}));
    Drag(0, 0, 0, 0);
    Frame(CX(1), CY(0), false);  // counts the effect
    EXPECT_EQ(logic->CountSpecialCovers, 1);
    EXPECT_EQ(logic->isCoverAnimating, 1);
    Frame(CX(1), CY(0), true);
    EXPECT_EQ(logic->Over, nullptr);
    EXPECT_EQ(logic->isHolded, 0);
    // Delay 0 with delta 1: the fade ends on its 10th update and the cover is gone on the 11th.
    Settle();
    EXPECT_EQ(logic->CountSpecialCovers, 0);
    EXPECT_EQ(logic->Level->TileAt(0, 0, 0)->Covers.size(), 3u);
    Frame(CX(1), CY(0), true);
    EXPECT_EQ(logic->Over, logic->Level->TileAt(0, 0, 1));
    EXPECT_EQ(logic->isHolded, 1);
}

TEST_F(PuzzleTest, ActionCoverFadesAfterItsWait) {
    ASSERT_TRUE(Play({"1 0"}));
    auto tile = logic->Level->TileAt(0, 0, 0);
    auto cover = eg::CreateMosaicsTileCover_Show_Ok(*tile, 300);
    // Five steps of 50 make 250, short of the wait of 300, and the 60 below takes it to 310. From
    // there the clock stands still: the fade advances with each update by the frame delta, not by
    // time, and the limit of 50 ends the loop should it never finish.
    for (int i = 0; i < 5; ++i) {
        g_clock += 50;
        tile->Update();
    }
    EXPECT_EQ(cover->Per, 0.0f);
    g_clock += 60;
    int updates = 0;
    while (tile->isACoverAnimating() && updates < 50) {
        tile->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(cover->Tile, nullptr);
}

TEST_F(PuzzleTest, EasyRulesClearASolvedLine) {
    auto level = Play({"1 1 0 1"});
    ASSERT_TRUE(level);
    Frame(0, 0, false);
    EXPECT_EQ(level->TopLine(0, 2)->isDone(), 1);  // zero column: done from the first update
    // Show changes the tiles without going through a drag, so the lines are not judged until the
    // next frame.
    for (int c : {0, 1, 3}) level->TileAt(0, 0, c)->Show(0);
    Frame(0, 0, false);
    EXPECT_EQ(level->TileAt(0, 0, 2)->isUncovered, 1);
    EXPECT_EQ(level->LeftLine(0, 0)->isDone(), 1);
    EXPECT_EQ(level->isColorDone(0), 1);
}

TEST_F(PuzzleTest, HardRulesWantEveryCellResolved) {
    for (auto [profile, mode, tutorial, hard] :
         {std::tuple{false, 0, 0, 1}, {true, 1, 0, 1}, {true, 1, 2, 0}, {true, 0, 0, 0}}) {
        FreshHost();
        Host().ProfilePresent = profile;
        Host().Mode = mode;
        Host().TutorialLevel = tutorial;
        // isHard is set opposite to what mode 1 asks for, to show which one decides. With a
        // profile its mode does, unless a tutorial level is running; without one isHard does.
        logic->isHard = profile ? 0 : 1;
        EXPECT_EQ(eg::isMosaicsHard(), hard);
        EXPECT_EQ(eg::isMosaicsEasy() != 0, !hard);
    }
    FreshHost();
    logic->isHard = 1;
    // The 1 in the second row keeps column 2 of layer 0 from being a zero line, which would clear
    // the empty cell (0, 2) even under the hard rules.
    auto level = Play({"1 1 0 1", "0 0 1 0"});
    ASSERT_TRUE(level);
    for (int c : {0, 1, 3}) level->TileAt(0, 0, c)->Show(0);
    Frame(0, 0, false);
    EXPECT_EQ(level->TileAt(0, 0, 2)->isUncovered, 0);  // nothing is cleared for the player
    EXPECT_EQ(level->LeftLine(0, 0)->isDone(), 0);
    EXPECT_EQ(level->LeftLine(1, 0)->isDone(), 1);      // but a zero line is
    EXPECT_EQ(level->TileAt(1, 0, 2)->isUncovered, 1);
    level->TileAt(0, 0, 2)->Brake(0);
    Frame(0, 0, false);
    EXPECT_EQ(level->LeftLine(0, 0)->isDone(), 1);
}

TEST_F(PuzzleTest, PlayingEveryRunWinsAndMistakesCount) {
    auto level = Play({"1 0 2", "0 1 2"});
    ASSERT_TRUE(level);
    Drag(0, 0, 0, 0);
    Settle();
    Drag(1, 1, 1, 1);
    Settle();
    EXPECT_EQ(level->isColorDone(0), 1);
    EXPECT_EQ(level->isColorDone(1), 0);
    // A drag acts on the current layer, so the 2s can be played only after this switch.
    logic->SetCurrColorByIndex(1);
    Drag(1, 0, 1, 0);  // resolved already by layer 1's zero column: nothing happens
    Settle();
    Drag(0, 2, 1, 2);
    Settle();
    EXPECT_EQ(level->isColorDone(1), 1);
    EXPECT_EQ(logic->isCoverAnimating, 0);
    EXPECT_EQ(level->Mistakes, 0);
    // One point for each coloured cell: two of colour 1 and two of colour 2.
    EXPECT_EQ(level->Score, 4);
}

// What the play screen reads to declare a loss: more mistakes than allowed, once no effect runs.
TEST_F(PuzzleTest, AMistakePastTheAllowanceLosesOnceItsEffectHasRun) {
    // Each empty cell lies in a row and a column of the colour, so no zero line clears it first.
    std::string text = Design({"1 0 1", "0 1 0"}, "1 ");
    text.replace(text.find("Mistakes = 0, 5"), 15, "Mistakes = 0, 1");
    auto level = eg::LoadMosaicsLevel(Write("tight.ml", text));
    ASSERT_TRUE(level);
    logic->SetLevel(level);
    auto lost = [&] { return level->Mistakes > level->MaxMistakes && !logic->isCoverAnimating; };
    Drag(0, 1, 0, 1);
    Settle();
    EXPECT_EQ(level->Mistakes, 1);
    EXPECT_FALSE(lost()) << "one mistake is allowed";
    Drag(1, 0, 1, 0);
    EXPECT_EQ(level->Mistakes, 2);
    // The mistake is booked on release, but the effect is counted by the next update. A loss test
    // made between the two could find the count past the allowance and no effect running yet.
    Frame(0, 0, false);
    EXPECT_EQ(logic->isCoverAnimating, 1);
    EXPECT_FALSE(lost()) << "not while the mistake's effect still runs";
    Settle();
    EXPECT_TRUE(lost());
    EXPECT_EQ(level->StarsLost, 2);
}

TEST_F(PuzzleTest, HintListsAndTheColourOfTheLayer) {
    auto level = Play({"1 0 2", "0 1 2"});
    ASSERT_TRUE(level);
    // Despite the name, the list holds coloured tiles still to be found. Nothing is open here and
    // it has all four; opening one tile of layer 1 below takes that layer's list from 2 to 1.
    EXPECT_EQ(logic->GetAllUncoveredTiles().size(), 4u);
    EXPECT_EQ(logic->GetAllUncoveredTilesForColor(1).size(), 2u);
    level->TileAt(1, 0, 2)->Show(0);
    EXPECT_EQ(logic->GetAllUncoveredTilesForColor(1).size(), 1u);
    logic->SetCurrColorByIndex(1);
    EXPECT_EQ(logic->GetCurrColor(), 1);
}

TEST_F(PuzzleTest, AccessLayerReachesTheLatestLogicAndLayers) {
    auto level = Play({"1 2", "2 1", "1 1", "2 2"});
    ASSERT_TRUE(level);
    level->CurrColor = 0;
    // A layer of -1 means the current one, here 0, so layer 1 of the same row stays covered.
    // Naming layer 1 in the later call reaches it whatever the current layer is.
    eg::ClearMosaicsRow(3, -1);
    EXPECT_EQ(eg::isMosaicsRowUncovered(3, 0), 1);
    EXPECT_EQ(eg::isMosaicsRowUncovered(3, 1), 0);
    eg::ClearMosaicsRow(2, 1);
    EXPECT_EQ(eg::isMosaicsRowUncovered(2, 1), 1);
    EXPECT_EQ(eg::isMosaicsCurrColorRowDotted(2), 0);  // always the current layer
    // A newly made logic takes over as the one the free functions reach, even though the fixture
    // still holds the first.
    auto second = eg::CreateMosaicsLogic();
    second->Dist5 = 9;
    EXPECT_EQ(eg::GetMosaics5Distance(), 9);
    EXPECT_EQ(eg::GetMosaicsLogic(), second);
}

TEST_F(PuzzleTest, UpdateWithoutALevelStopsTheDrag) {
    // SetUp gives the logic no level. Update must still end a drag in progress, or the hold would
    // carry over to whatever level comes next.
    logic->isHolded = 1;
    logic->Update();
    EXPECT_EQ(logic->isHolded, 0);
}

}  // namespace
}  // namespace puzzletest

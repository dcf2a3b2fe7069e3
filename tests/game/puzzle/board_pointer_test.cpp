// The board's one update path: the pointer handed in drives hover, drag and release, and the
// engine's mouse is neither read nor written unless the board is asked to use it.
#include "tests/game/puzzle/puzzle_fixture.h"

#include <string>
#include <vector>

#include "game/puzzle/mosaics_board.h"
#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_tile.h"
#include "engine/services/services_state.h"

namespace puzzletest {
namespace {

struct Input {
    int r, c;  // the cell the pointer is over (-1: off the board)
    bool left, right;
};

class BoardPointerTest : public PuzzleTest {
public:
    int X(const Input& in) { return in.r < 0 ? 1800 : CX(in.c); }
    int Y(const Input& in) { return in.r < 0 ? 1000 : CY(in.r); }
    // What a frame leaves behind that a player would notice, as one line.
    std::string State(int leftAfter, int rightAfter) {
        auto& lv = *logic->Level;
        std::string s = logic->Over ? std::to_string(logic->Over->r) + "," + std::to_string(logic->Over->c) : "-";
        s += " hold " + std::to_string(logic->isHolded) + " line " + std::to_string(logic->HoldedList.size());
        s += " buttons " + std::to_string(leftAfter) + std::to_string(rightAfter);
        s += " mistakes " + std::to_string(lv.Mistakes) + " score " + std::to_string(lv.Score) + " cells ";
        for (auto& t : lv.Tile) s += std::to_string(t->isUncovered + 2 * t->isX);
        return s;
    }
};

// No line of it is empty, so none is cleared for the player before the drags.
const std::vector<std::string> kRows = {"1 1 1 0", "0 1 0 1", "1 0 0 1"};

// Hover, a drag along the top row ending on an empty cell (a mistake), the button held through the
// timed effects, then a hammer drag with the right button over two empty cells of the bottom row.
const std::vector<Input> kScript = [] {
    std::vector<Input> s = {{1, 1, false, false}, {0, 0, true, false}, {0, 2, true, false},
                            {0, 3, true, false},  {0, 3, false, false}};
    for (int i = 0; i < 14; ++i) s.push_back({1, 2, true, false});
    for (auto in : {Input{1, 2, false, false}, Input{2, 1, false, true}, Input{2, 2, false, true},
                    Input{2, 2, false, false}, Input{-1, -1, false, false}})
        s.push_back(in);
    return s;
}();

// The owner of a pointer keeps its buttons up after a swallow until the player lets go of them.
struct Swallow {
    bool on = false;
    Input Apply(Input in) {
        if (on && (in.left || in.right))
            in.left = in.right = false;
        else
            on = false;
        return in;
    }
};

TEST_F(BoardPointerTest, HandedPointerPlaysWithoutTouchingTheMouse) {
    ASSERT_TRUE(Play(kRows));
    Host().RightMouseAvailable = 1;
    // The engine's mouse parked with the left button down over cell (0, 0): read, it would start a
    // drag there; written, the button would come up.
    eg::servicesState.Mouse.x = CX(0);
    eg::servicesState.Mouse.y = CY(0);
    eg::servicesState.Mouse.LeftHolded = 1;
    float pulse = eg::puzzleState.TileCoverA;
    std::vector<int> cleared;
    Swallow swallow;
    for (size_t i = 0; i < kScript.size(); ++i) {
        g_clock += 17;
        Input in = swallow.Apply(kScript[i]);
        eg::BoardPointer p;
        p.x = X(in);
        p.y = Y(in);
        p.LeftHolded = in.left;
        p.RightHolded = in.right;
        eg::UpdateBoard(*logic, p);
        if (p.Cleared && (in.left || in.right)) swallow.on = true;
        if (p.Cleared) cleared.push_back(int(i));
        EXPECT_EQ(p.Cleared ? p.LeftHolded + p.RightHolded : 0, 0) << i << ": a swallow lets go of the buttons";
        if (i == 0) {
            EXPECT_EQ(logic->Over, logic->Level->TileAt(0, 1, 1)) << "hover follows the pointer";
            EXPECT_EQ(logic->isHolded, 0) << "the mouse's button is not the pointer's";
        }
        if (i == 2) {
            EXPECT_EQ(logic->HoldedList.size(), 3u) << "the drag follows the pointer";
        }
    }
    EXPECT_NE(eg::puzzleState.TileCoverA, pulse) << "the board's update runs the hover pulse";
    auto& lv = *logic->Level;
    EXPECT_EQ(lv.Score, 3);
    EXPECT_EQ(lv.Mistakes, 1);
    EXPECT_EQ(lv.TileAt(0, 0, 3)->isX, 1);
    for (int c : {1, 2}) {
        EXPECT_EQ(lv.TileAt(0, 2, c)->isUncovered, 1) << "hammered " << c;
        EXPECT_EQ(lv.TileAt(0, 2, c)->isX, 0) << c;
    }
    // Released lines: frame 4, the press held through the timed effects (its drag starts on its
    // own cell, already cleared by its column, when they end) let go at frame 19, and frame 22.
    std::string at;
    for (int i : cleared) at += " " + std::to_string(i);
    ASSERT_EQ(cleared.size(), 3u) << at;
    EXPECT_EQ(cleared[0], 4);
    EXPECT_EQ(cleared[1], 19);
    EXPECT_EQ(cleared[2], 22);
    EXPECT_EQ(eg::servicesState.Mouse.x, CX(0));
    EXPECT_EQ(eg::servicesState.Mouse.y, CY(0));
    EXPECT_EQ(eg::servicesState.Mouse.LeftHolded, 1);
}

// The same frames through the engine's mouse and through handed pointers play the same game, and
// every swallow reaches the mouse.
TEST_F(BoardPointerTest, MouseAndHandedPointerPlayAlike) {
    std::vector<std::string> runs[2];
    for (int viaMouse : {1, 0}) {
        TearDown();
        SetUp();
        ASSERT_TRUE(Play(kRows));
        Host().RightMouseAvailable = 1;
        Swallow swallow;
        for (auto& scripted : kScript) {
            g_clock += 17;
            Input in = swallow.Apply(scripted);
            if (viaMouse) {
                eg::servicesState.Mouse.x = X(in);
                eg::servicesState.Mouse.y = Y(in);
                eg::servicesState.Mouse.LeftHolded = in.left;
                eg::servicesState.Mouse.RightHolded = in.right;
                eg::UpdateBoardFromMouse(*logic);
                if ((in.left && !eg::servicesState.Mouse.LeftHolded) || (in.right && !eg::servicesState.Mouse.RightHolded)) swallow.on = true;
                runs[viaMouse].push_back(State(eg::servicesState.Mouse.LeftHolded, eg::servicesState.Mouse.RightHolded));
            } else {
                eg::BoardPointer p;
                p.x = X(in);
                p.y = Y(in);
                p.LeftHolded = in.left;
                p.RightHolded = in.right;
                eg::UpdateBoard(*logic, p);
                if (p.Cleared && (in.left || in.right)) swallow.on = true;
                runs[viaMouse].push_back(State(p.LeftHolded, p.RightHolded));
            }
        }
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) EXPECT_EQ(runs[1][i], runs[0][i]) << "frame " << i;
}

// The direction of a drag is read from the point asked about, wherever the pointer is.
TEST_F(BoardPointerTest, DragDirectionFollowsThePointAskedAbout) {
    ASSERT_TRUE(Play(kRows));
    auto tile = logic->Level->TileAt(0, 1, 1);
    logic->Pointer.x = CX(3);
    logic->Pointer.y = CY(0);
    struct Case {
        int x, y, dir;
    } cases[] = {{CX(1), CY(1), 0}, {CX(0), CY(1), 1}, {CX(1), CY(0), 2}, {CX(3), CY(1), 3}, {CX(1), CY(2), 4}};
    for (auto& k : cases) EXPECT_EQ(logic->FindDir(tile, k.x, k.y), k.dir) << k.x << "," << k.y;
}

// A drag dropped from outside a frame (a lost level, the tutorial) lets go of the engine's mouse.
TEST_F(BoardPointerTest, DroppingTheDragOutsideAFrameReleasesTheMouse) {
    ASSERT_TRUE(Play({"1 1 1 0"}));
    Frame(CX(0), CY(0), true);
    ASSERT_EQ(logic->isHolded, 1);
    eg::servicesState.Mouse.LeftHolded = 1;
    logic->Clear();
    EXPECT_EQ(logic->isHolded, 0);
    EXPECT_EQ(eg::servicesState.Mouse.LeftHolded, 0);
}

}  // namespace
}  // namespace puzzletest

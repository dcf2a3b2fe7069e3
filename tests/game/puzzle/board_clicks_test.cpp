// Clicks that begin and end between two frames, through the platform's scripted input and the
// engine's mouse: each is its own move, and two clicks never join into a line.
#include "tests/game/puzzle/puzzle_fixture.h"

#include <string>
#include <vector>

#include "game/puzzle/mosaics_tile.h"
#include "tests/support/mouse_frames.h"

namespace puzzletest {
namespace {

// One scripted event: move to a cell of the top row, or press or release a button.
struct Ev {
    enum Kind { To, Down, Up } kind;
    int arg;  // the column for To, the button for Down and Up
};
using FrameEvents = std::vector<Ev>;

class BoardClicks : public ScriptedMousePuzzleTest {
public:
    // One frame: its events arrive with the poll, `ms` after the frame before.
    void Frame(const FrameEvents& events, int ms = 17) {
        std::vector<eg::InputEvent> scripted;
        for (const Ev& e : events)
            scripted.push_back(egtest::Scripted(e.kind == Ev::To     ? eg::InputEvent::MouseMoveTo
                                                : e.kind == Ev::Down ? eg::InputEvent::ButtonPress
                                                                     : eg::InputEvent::ButtonRelease,
                                                e.kind == Ev::To ? CX(e.arg) : e.arg, CY(0)));
        egtest::MouseFrame(scripted);
        g_clock += ms;
        eg::UpdateBoardFromMouse(*logic);
    }
    // The top row, a digit a cell (1 acted on, 3 a mistake), and the mistakes made. A row whose clue is
// done has its empty cells cleared (1) at once.
    std::string TopRow() {
        std::string s;
        for (int c = 0; c < logic->Level->Cols; ++c) {
            auto t = logic->Level->TileAt(0, 0, c);
            s += std::to_string(t->isUncovered + 2 * t->isX);
        }
        return s + " mistakes " + std::to_string(logic->Level->Mistakes);
    }
};

constexpr int L = eg::MOUSE_LEFT, R = eg::MOUSE_RIGHT;

TEST_F(BoardClicks, EachClickIsItsOwnMove) {
    struct Case {
        const char* name;
        int rightIsOtherTool;
        std::vector<FrameEvents> frames;
        const char* top;
    } cases[] = {
        {"a press and its release in one frame", 0, {{{Ev::To, 1}, {Ev::Down, L}, {Ev::Up, L}}}, "0100 mistakes 0"},
        {"pressed in one frame, released in the next", 0, {{{Ev::To, 1}, {Ev::Down, L}}, {{Ev::Up, L}}},
         "0100 mistakes 0"},
        {"a release and the next press in one frame, along the row",
         0,
         {{{Ev::To, 0}, {Ev::Down, L}}, {{Ev::Up, L}, {Ev::To, 2}, {Ev::Down, L}}, {{Ev::Up, L}}},
         "1010 mistakes 0"},
        {"a frame 500 ms late with four transitions", 0,
         {{{Ev::To, 0}, {Ev::Down, L}, {Ev::Up, L}, {Ev::To, 2}, {Ev::Down, L}, {Ev::Up, L}}}, "1010 mistakes 0"},
        {"a drag pressed and released within one frame", 0,
         {{{Ev::To, 0}, {Ev::Down, L}, {Ev::To, 2}, {Ev::Up, L}}}, "1111 mistakes 0"},
        {"a drag released where the pointer left it", 0,
         {{{Ev::To, 0}, {Ev::Down, L}}, {{Ev::To, 1}}, {{Ev::To, 2}, {Ev::Up, L}, {Ev::To, 3}}}, "1111 mistakes 0"},
        {"the right button, the selected tool", 0, {{{Ev::To, 3}, {Ev::Down, R}, {Ev::Up, R}}}, "0003 mistakes 1"},
        {"the right button as the other tool", 1, {{{Ev::To, 3}, {Ev::Down, R}, {Ev::Up, R}}}, "0001 mistakes 0"},
        {"the right button as the other tool, released and pressed again in one frame",
         1,
         {{{Ev::To, 3}, {Ev::Down, R}}, {{Ev::Up, R}, {Ev::To, 1}, {Ev::Down, R}}, {{Ev::Up, R}}},
         "0301 mistakes 1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(Play({"1 1 1 0", "0 1 0 1"}));
        Host().RightMouseAvailable = k.rightIsOtherTool;
        Frame({});
        for (size_t i = 0; i < k.frames.size(); ++i) Frame(k.frames[i], i + 1 == k.frames.size() ? 500 : 17);
        Settle();
        EXPECT_EQ(TopRow(), k.top);
    }
}

}  // namespace
}  // namespace puzzletest

// The board's buttons as a player works them, through the platform's scripted input at about 57
// frames a second: every order of presses and releases of both buttons, packed into one frame or
// spread over several, with the right button as the hand or as the other tool; releases of buttons
// the board never saw go down; and clicks and drags in quick succession while the tiles' effects
// of the previous move still play.
#include "tests/game/puzzle/puzzle_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/puzzle/mosaics_tile.h"
#include "tests/support/mouse_frames.h"

namespace puzzletest {
namespace {

constexpr int L = eg::MOUSE_LEFT, R = eg::MOUSE_RIGHT;
constexpr int kFrameMs = 17;
constexpr int kOff = -1;  // a cell off the board

// At `ms` after the start: the pointer moves onto a cell of the top row (kOff: off the board), a
// button goes down or up where the pointer is, or (after the board's update, as a panel's button
// does) a tool or a colour is chosen.
struct Ev {
    enum Kind { To, Down, Up, Tool, Layer } kind;
    int arg;  // the column for To, the button for Down and Up, the tool or the layer
    int ms;
};
using Timeline = std::vector<Ev>;

struct Row {
    std::string name;
    int rightIsOtherTool;
    Timeline events;
    // The top row, a cell a character: '.' covered, 'o' uncovered colour, 'd' an empty cell marked
    // with the hammer, 'X' the hand on an empty cell, '#' the hammer on a coloured one; then the
    // mistakes booked.
    std::string top;
};

// Hard rules, so that no row or column clears itself: only the player's moves show.
const std::vector<std::string> kLevel = {"1 1 0 0 0 1 1", "0 1 1 1 1 0 1"};

// One transition of an order: a button going down or up over a column.
struct Step {
    Ev::Kind kind;
    int button, col;
};

// The steps at ms 0, 40, 80, ...; `together` of them at a time share one moment, so one frame.
Timeline Packed(const std::vector<Step>& steps, size_t together, int from = 0) {
    Timeline t;
    for (size_t i = 0; i < steps.size(); ++i) {
        int ms = from + int(i / together) * 40;
        t.push_back({Ev::To, steps[i].col, ms});
        t.push_back({steps[i].kind, steps[i].button, ms});
    }
    return t;
}

// Clicks on the given columns, a press every `every` ms, each held `hold` ms.
Timeline Clicks(const std::vector<int>& cols, int every, int hold, const std::vector<int>& buttons = {L}) {
    Timeline t;
    for (size_t i = 0; i < cols.size(); ++i) {
        int at = int(i) * every, button = buttons[i % buttons.size()];
        t.push_back({Ev::To, cols[i], at});
        t.push_back({Ev::Down, button, at});
        t.push_back({Ev::Up, button, at + hold});
    }
    return t;
}

Timeline Then(Timeline a, const Timeline& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A click on `col` at 0, held 15 ms, then a drag with `button` from `from` to `to`: pressed `after`
// ms later, moved a cell each 30 ms, released `hold` ms after the press.
Timeline ClickThenDrag(int col, int button, int from, int to, int after, int hold) {
    Timeline t = Clicks({col}, 0, 15);
    t.push_back({Ev::To, from, after});
    t.push_back({Ev::Down, button, after});
    int step = to > from ? 1 : -1, ms = after;
    for (int c = from + step; c != to + step; c += step) t.push_back({Ev::To, c, ms += 30});
    t.push_back({Ev::Up, button, std::max(ms, after + hold)});
    return t;
}

std::vector<Row> Table() {
    std::vector<Row> rows;
    // Every order of the four transitions of the two buttons, over columns 0, 1, 4 and 6.
    struct Order {
        const char* name;
        std::vector<Step> steps;
        const char* handOnly;  // the right button as the hand
        const char* otherTool;  // the right button as the hammer
    } orders[] = {
        {"left click-drag, then right", {{Ev::Down, L, 0}, {Ev::Up, L, 1}, {Ev::Down, R, 4}, {Ev::Up, R, 6}},
         "oo..Xoo 1", "oo..d## 2"},
        {"left, right joins, left up, right up",
         {{Ev::Down, L, 0}, {Ev::Down, R, 1}, {Ev::Up, L, 4}, {Ev::Up, R, 6}}, "ooXXXoo 3", "....... 0"},
        {"left, right joins, right up, left up",
         {{Ev::Down, L, 0}, {Ev::Down, R, 1}, {Ev::Up, R, 4}, {Ev::Up, L, 6}}, "ooXXXoo 3", "....... 0"},
        {"right click-drag, then left", {{Ev::Down, R, 0}, {Ev::Up, R, 1}, {Ev::Down, L, 4}, {Ev::Up, L, 6}},
         "oo..Xoo 1", "##..Xoo 3"},
        {"right, left joins, right up, left up",
         {{Ev::Down, R, 0}, {Ev::Down, L, 1}, {Ev::Up, R, 4}, {Ev::Up, L, 6}}, "ooXXXoo 3", "....... 0"},
        {"right, left joins, left up, right up",
         {{Ev::Down, R, 0}, {Ev::Down, L, 1}, {Ev::Up, L, 4}, {Ev::Up, R, 6}}, "ooXXXoo 3", "....... 0"},
    };
    struct Packing {
        const char* name;
        size_t together;
    } packings[] = {{"in one frame", 4}, {"two to a frame", 2}, {"a frame each", 1}};
    for (const Order& o : orders)
        for (const Packing& p : packings)
            for (int other : {0, 1})
                rows.push_back({std::string(o.name) + ", " + p.name, other, Packed(o.steps, p.together),
                                other ? o.otherTool : o.handOnly});

    // Releases without a press the board saw, then a line of the hand over the three empty cells.
    const Timeline handLine = Packed({{Ev::Down, L, 2}, {Ev::Up, L, 4}}, 1, 400);
    const std::vector<Step> cancelled = {{Ev::Down, L, 0}, {Ev::Down, R, 1}};
    for (int other : {0, 1}) {
        rows.push_back({"a left release alone", other, Then(Packed({{Ev::Up, L, 1}}, 1), handLine), "..XXX.. 3"});
        rows.push_back({"a right release alone", other, Then(Packed({{Ev::Up, R, 1}}, 1), handLine), "..XXX.. 3"});
        rows.push_back({"both released alone in one frame", other,
                        Then(Packed({{Ev::Up, L, 1}, {Ev::Up, R, 5}}, 2), handLine), "..XXX.. 3"});
        rows.push_back({"a release and a press in one frame", other,
                        Then(Packed({{Ev::Up, L, 1}, {Ev::Down, L, 0}, {Ev::Up, L, 0}}, 3), handLine),
                        "o.XXX.. 3"});
    }
    rows.push_back({"both down cancel, both let go in one frame, then a line", 1,
                    Then(Then(Packed(cancelled, 1), Packed({{Ev::Up, L, 4}, {Ev::Up, R, 5}}, 2, 80)), handLine),
                    "..XXX.. 3"});
    rows.push_back({"both down cancel, let go in the other order, then a line", 1,
                    Then(Then(Packed(cancelled, 1), Packed({{Ev::Up, R, 4}, {Ev::Up, L, 5}}, 2, 80)), handLine),
                    "..XXX.. 3"});
    rows.push_back({"both down cancel, each let go in its frame, then a line", 1,
                    Then(Then(Packed(cancelled, 1), Packed({{Ev::Up, L, 4}, {Ev::Up, R, 5}}, 1, 80)), handLine),
                    "..XXX.. 3"});
    for (int other : {0, 1}) {
        // The right button over two cells, slowly and within one frame.
        rows.push_back({"a right drag over two cells", other,
                        {{Ev::To, 2, 0}, {Ev::Down, R, 0}, {Ev::To, 3, 60}, {Ev::Up, R, 120}},
                        other ? "..dd... 0" : "..XX... 2"});
        rows.push_back({"a right drag over two cells within a frame", other,
                        {{Ev::To, 0, 0}, {Ev::Down, R, 0}, {Ev::To, 1, 0}, {Ev::Up, R, 0}},
                        other ? "##..... 2" : "oo..... 0"});
    }

    // Rhythms of clicks on six cells: a press every 30 to 300 ms, or a hold and a gap.
    for (int other : {0, 1}) {
        const char* six = "ooXXXo. 3";
        rows.push_back({"presses 300, 150, 100, 60, 30 ms apart", other,
                        [] {
                            Timeline t;
                            int at = 0, col = 0;
                            for (int gap : {300, 150, 100, 60, 30, 0}) {
                                t.push_back({Ev::To, col++, at});
                                t.push_back({Ev::Down, L, at});
                                t.push_back({Ev::Up, L, at + 12});
                                at += gap;
                            }
                            return t;
                        }(),
                        six});
        for (int every : {30, 50, 60, 100, 150, 200, 300})
            rows.push_back({"a press every " + std::to_string(every) + " ms", other,
                            Clicks({0, 1, 2, 3, 4, 5}, every, std::min(every / 2, 40)), six});
        rows.push_back({"held 120 ms, 100 ms between", other, Clicks({0, 1, 2, 3, 4, 5}, 220, 120), six});
        rows.push_back({"held 50 ms, 20 ms between", other, Clicks({0, 1, 2, 3, 4, 5}, 70, 50), six});
        rows.push_back({"three clicks 50 ms apart", other, Clicks({0, 2, 5}, 50, 20), "o.X..o. 1"});
        rows.push_back({"left and right by turns every 40 ms", other, Clicks({0, 2, 1, 3, 5, 4}, 40, 15, {L, R}),
                        other ? "oodddo. 0" : six});
        rows.push_back({"left and right by turns every 100 ms", other,
                        Clicks({0, 2, 1, 3, 5, 4}, 100, 30, {L, R}), other ? "oodddo. 0" : six});
        // A drag right after a click, pressed during the click's effect or after it.
        for (int after : {60, 100, 350}) {
            std::string when = std::to_string(after) + " ms";
            rows.push_back({"a left drag " + when + " after a click", other, ClickThenDrag(0, L, 2, 4, after, 150),
                            "o.XXX.. 3"});
            rows.push_back({"a right drag " + when + " after a click", other, ClickThenDrag(0, R, 2, 4, after, 150),
                            other ? "o.ddd.. 0" : "o.XXX.. 3"});
        }
        rows.push_back({"a drag pressed and released during a click's effect", other,
                        ClickThenDrag(1, L, 6, 5, 40, 60), ".o...oo 0"});
        // A click made during an effect keeps the tool and the colour it was made with.
        rows.push_back({"the hammer chosen while a click waits for an effect", other,
                        Then(Clicks({0, 2}, 60, 15), {{Ev::Tool, 2, 100}}), "o.X.... 1"});
        rows.push_back({"another colour chosen while a click waits for an effect", other,
                        Then(Clicks({0, 2}, 60, 15), {{Ev::Layer, 1, 100}}), "o.X.... 1"});
        // Pressed off the board while the effect plays and held onto a cell: the button was down
        // before any cell could take it, so it starts no line.
        rows.push_back({"a press off the board during an effect, held onto a cell", other,
                        Then(Clicks({0}, 0, 15), {{Ev::To, kOff, 60},
                                                  {Ev::Down, L, 60},
                                                  {Ev::To, 5, 400},
                                                  {Ev::To, 6, 450},
                                                  {Ev::Up, L, 500}}),
                        "o...... 0"});
    }
    return rows;
}

class BoardButtons : public ScriptedMousePuzzleTest {
public:
    int X(int col) { return col == kOff ? 1800 : CX(col); }
    int Y(int col) { return col == kOff ? 1000 : CY(0); }
    // One frame: the events due by now arrive with the poll.
    void Frame(const std::vector<Ev>& due) {
        std::vector<eg::InputEvent> scripted;
        for (const Ev& e : due) {
            if (e.kind == Ev::Tool || e.kind == Ev::Layer) continue;
            if (e.kind == Ev::To)
                scripted.push_back(egtest::Scripted(eg::InputEvent::MouseMoveTo, X(e.arg), Y(e.arg)));
            else
                scripted.push_back(egtest::Scripted(
                    e.kind == Ev::Down ? eg::InputEvent::ButtonPress : eg::InputEvent::ButtonRelease, e.arg));
        }
        egtest::MouseFrame(scripted);
        g_clock += kFrameMs;
        eg::UpdateBoardFromMouse(*logic);
        for (const Ev& e : due) {
            if (e.kind == Ev::Tool) logic->SetCurrHand(e.arg);
            if (e.kind == Ev::Layer) logic->SetCurrColorByIndex(e.arg);
        }
    }
    std::string TopRow() {
        std::string s;
        for (int c = 0; c < logic->Level->Cols; ++c) {
            auto t = logic->Level->TileAt(0, 0, c);
            s += !t->isUncovered ? '.' : t->isX ? (t->isColor() ? '#' : 'X') : (t->isColor() ? 'o' : 'd');
        }
        return s + " " + std::to_string(logic->Level->Mistakes);
    }
    int Marked() {
        int n = 0;
        for (auto& t : logic->Level->Tile) n += t->HoldNumber != 0;
        return n;
    }
};

TEST_F(BoardButtons, EveryPressAndReleaseAsThePlayerMadeIt) {
    for (const Row& row : Table()) {
        SCOPED_TRACE(row.name + (row.rightIsOtherTool ? ", right button the other tool" : ", right button the hand"));
        TearDown();
        SetUp();
        ASSERT_TRUE(std::is_sorted(row.events.begin(), row.events.end(),
                                   [](const Ev& a, const Ev& b) { return a.ms < b.ms; }));
        ASSERT_TRUE(Play(kLevel));
        logic->isHard = 1;
        Host().RightMouseAvailable = row.rightIsOtherTool;
        Frame({{Ev::To, kOff, 0}});
        size_t next = 0;
        int lastMs = row.events.empty() ? 0 : row.events.back().ms;
        for (int now = 0; now <= lastMs + 2000; now += kFrameMs) {
            std::vector<Ev> due;
            while (next < row.events.size() && row.events[next].ms <= now) due.push_back(row.events[next++]);
            // While the effects of a move play, no cell is hovered and no new line is drawn.
            bool effects = logic->CountSpecialCovers != 0 && logic->isHolded == 0;
            Frame(due);
            if (effects) {
                EXPECT_EQ(logic->Over, nullptr) << "at " << now << " ms";
                EXPECT_EQ(logic->isHolded, 0) << "at " << now << " ms";
                EXPECT_EQ(Marked(), 0) << "at " << now << " ms";
            }
        }
        EXPECT_EQ(logic->CountSpecialCovers, 0);
        EXPECT_EQ(logic->isHolded, 0);
        EXPECT_EQ(TopRow(), row.top);
    }
}

}  // namespace
}  // namespace puzzletest

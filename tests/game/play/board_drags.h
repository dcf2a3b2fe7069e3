#pragma once
// The player's hand on the play screen, scripted: a drag from one cell to another, and the picture's
// runs of one row dragged one after another. `frames` runs that many frames of the program.
#include <functional>
#include <utility>

#include "game/play/main_game.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/input/input.h"
#include "tests/engine/runtime/runtime_fixture.h"

namespace playtest {

using RunFrames = std::function<void(int)>;

// Press on one cell, drag along to the other, release there; then wait until the line's effects
// have ended, since a press while they run is not taken.
inline void DragCells(eg::TMainGame& game, const RunFrames& frames, int r0, int c0, int r1, int c1) {
    auto at = [&](int r, int c) {
        auto t = game.Level->TileAt(0, r, c);
        const int half = t->Width() / 2;
        return std::pair{int(t->x) + half, int(t->y) + half};
    };
    auto [x0, y0] = at(r0, c0);
    auto [x1, y1] = at(r1, c1);
    const int f = runtimetest::NextInputFrame();
    runtimetest::Script(f, eg::InputEvent::MouseMoveTo, x0, y0);
    runtimetest::Script(f + 1, eg::InputEvent::ButtonPress, eg::MOUSE_LEFT);
    runtimetest::Script(f + 2, eg::InputEvent::MouseMoveTo, (x0 + x1) / 2, (y0 + y1) / 2);
    runtimetest::Script(f + 3, eg::InputEvent::MouseMoveTo, x1, y1);
    runtimetest::Script(f + 5, eg::InputEvent::ButtonRelease, eg::MOUSE_LEFT);
    frames(8);
    for (int i = 0; i < 200 && (game.Logic->CountSpecialCovers || game.Logic->isCoverAnimating); ++i) frames(1);
}

// Every run of the picture's cells in row r of the first layer, dragged with the hand.
inline void DragRowRuns(eg::TMainGame& game, const RunFrames& frames, int r) {
    auto& level = *game.Level;
    for (int c = 0; c < level.Cols;) {
        if (!level.TileAt(0, r, c)->isColor()) {
            ++c;
            continue;
        }
        int end = c;
        while (end + 1 < level.Cols && level.TileAt(0, r, end + 1)->isColor()) ++end;
        DragCells(game, frames, r, c, r, end);
        c = end + 1;
    }
}

}  // namespace playtest

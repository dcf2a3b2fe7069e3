#pragma once
// The board as one unit: the frame's update with the pointer handed in and the drawing in its fixed
// order. The play screen, the tutorial, the benchmark and the tests all go through here, so the
// order of tiles, covers, alpha and clue lines is written once.
#include <vector>

#include "engine/services/mouse.h"
#include "core/object.h"

namespace eg {

class TMosaicsLevel;
class TMosaicsLogic;

// The pointer as the board sees it for one frame, in design coordinates. Whoever fills it owns the
// real device: when the logic swallows the buttons (a drag ended or cancelled, timed effects over)
// it zeroes them here and sets Cleared, and the owner must keep them released until pressed anew.
struct BoardPointer {
    int x = 0, y = 0;
    int LeftPressed = 0, LeftHolded = 0;
    int RightPressed = 0, RightHolded = 0;
    int Cleared = 0;
    // The frame's presses and releases of the left and right buttons, in order, where each
    // happened: a click, or a release and the next press, inside one frame. Empty when only the
    // states above are known; other buttons are passed over.
    std::vector<MouseTransition> Transitions;

    // Lets go of every button for the rest of the frame.
    void Clear() {
        LeftPressed = LeftHolded = RightPressed = RightHolded = 0;
        Transitions.clear();
        Cleared = 1;
    }
};

// The engine's mouse as polled this frame.
BoardPointer BoardPointerFromMouse();
// Hands a swallow back to the engine's mouse (its buttons read released until pressed again).
void ReturnBoardPointer(const BoardPointer& pointer);

// The backing the board is drawn on (#231E38); the level colours must stand apart from it.
struct BoardColour {
    int r, g, b;
};
inline constexpr BoardColour BoardBacking{35, 30, 56};
// The divider drawn in the gap every five rows and columns: a pale glass line, far from the covered
// cells, the dark slots and every colour of the table.
inline constexpr BoardColour BoardDivider{200, 188, 230};
// The ink of a clue digit of a layer of that colour: the colour itself when it reads on the backing
// (a contrast of at least 4.5 to 1), else the colour mixed toward cream just far enough, so a deep
// red or brown keeps its hue and stays legible.
BoardColour ClueInk(int r, int g, int b);
// The contrast ratio of two colours (1 to 21), as readers of text on screen judge it.
float ContrastRatio(BoardColour a, BoardColour b);
// How far the backing reaches past the outer cells, in pixels.
inline constexpr int BoardBackingMargin = 6;

// One frame of the board: the shared hover pulse, then the logic's hover, drag and release with
// this pointer, the clue lines and the current layer's covers. A screen showing the board without
// play (a fly-in) advances the pulse alone.
int UpdateBoard(TMosaicsLogic& logic, BoardPointer& pointer);
// The same with the engine's mouse.
int UpdateBoardFromMouse(TMosaicsLogic& logic);

// The board's picture, in order: backing, tiles, dividers, covers, clue lines. The caller clears
// the screen; the drawing state is left as alpha blending, white, alpha 1.
int DrawBoard(TMosaicsLevel& level, TMosaicsLogic& logic);
// Its steps, for a screen that fades or hides some of them.
int DrawBoardBacking(TMosaicsLevel& level);
// Each cell's tile of the current layer, or of the layer whose colour it has shown.
int DrawBoardTiles(TMosaicsLevel& level);
// One cell of DrawBoardTiles.
int DrawBoardTile(TMosaicsLevel& level, int r, int c);
// With alpha below 1 the lines fade with the empty cells, so a finished picture stands alone.
int DrawBoardDividers(TMosaicsLevel& level, float alpha = 1);
int DrawBoardCovers(TMosaicsLevel& level);
// The current layer's clue lines; the row and column of the hovered tile draw their strips.
int DrawBoardClues(TMosaicsLevel& level, TMosaicsLogic& logic);

}  // namespace eg

/*
 * Feeds the mouse to the puzzle, paints the board and picks clue colours that can be read on its
 * backing. An update works on a copy of the mouse, which the logic may mark as cleared; that mark
 * is then carried back to the real mouse. Painting is split into passes that can also be called
 * singly, and each returns at once for a level without a grid. The passes share the global blend,
 * alpha and colour, so one that changes them must put them back for the next.
 */
#include "game/puzzle/mosaics_board.h"

#include "engine/services/mouse.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "engine/services/services_state.h"

#include <algorithm>
#include <cmath>

namespace eg {

namespace {

// Decodes an sRGB channel to linear light from 0 to 1, clamping it first. Channels up to 10 take
// the straight part of the curve (10 / 255 is about 0.039), 11 and above the power part.
float Linear(int channel) {
    float c = std::clamp(channel, 0, 255) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so white gives 1 and black 0.
float Luminance(BoardColour c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. The result runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
float ContrastRatio(BoardColour a, BoardColour b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Blends the colour towards cream in steps of a twentieth until its contrast with the backing
// reaches 4.5. Each step starts from the original colour, so rounding does not build up: black at
// step 2 becomes 24, 23, 22. Step 20 is cream itself and ends the search whatever its contrast; a
// colour that is readable already comes back unchanged.
BoardColour ClueInk(int r, int g, int b) {
    constexpr BoardColour cream{246, 239, 227};
    BoardColour ink{r, g, b};
    for (int step = 1; ContrastRatio(ink, BoardBacking) < 4.5f && step <= 20; ++step) {
        float t = step / 20.0f;
        ink = {int(r + (cream.r - r) * t), int(g + (cream.g - g) * t), int(b + (cream.b - b) * t)};
    }
    return ink;
}

BoardPointer BoardPointerFromMouse() {
    BoardPointer p;
    p.x = servicesState.Mouse.x;
    p.y = servicesState.Mouse.y;
    p.LeftPressed = servicesState.Mouse.LeftPressed;
    p.LeftHolded = servicesState.Mouse.LeftHolded;
    p.RightPressed = servicesState.Mouse.RightPressed;
    p.RightHolded = servicesState.Mouse.RightHolded;
    // Transitions of other buttons are left out; the rest keep their order.
    for (const MouseTransition& t : servicesState.Mouse.Transitions)
        if (t.button == MOUSE_LEFT || t.button == MOUSE_RIGHT) p.Transitions.push_back(t);
    return p;
}

// The logic works on a copy, so a clear reaches the real mouse only through this call, after the
// update.
void ReturnBoardPointer(const BoardPointer& pointer) {
    if (pointer.Cleared) Mouse::Clear();
}

// The covers' shared update runs once here, before the logic's, so a caller with its own pointer
// must not run it again.
int UpdateBoard(TMosaicsLogic& logic, BoardPointer& pointer) {
    TMosaicsTileCover::UpdateTileCoverA();
    return logic.Update(pointer);
}

int UpdateBoardFromMouse(TMosaicsLogic& logic) {
    BoardPointer pointer = BoardPointerFromMouse();
    int result = UpdateBoard(logic, pointer);
    ReturnBoardPointer(pointer);
    return result;
}

namespace {
// Sizes alone are not enough: the first tile must exist too, as rows and columns may be set before
// the tiles are made.
bool HasGrid(TMosaicsLevel& level) { return level.Rows > 0 && level.Cols > 0 && level.TileAt(0, 0, 0); }

// Falls back to layer 0 when the current colour is out of range: with 3 layers, a CurrColor of 3
// or -1 gives 0.
int CurrentLayer(TMosaicsLevel& level) {
    return level.CurrColor >= 0 && level.CurrColor < level.Layers() ? level.CurrColor : 0;
}

void SetDrawColour(BoardColour c) { SetColor(c.r, c.g, c.b); }
}  // namespace

int DrawBoardBacking(TMosaicsLevel& level) {
    if (!HasGrid(level)) return 0;
    float d = float(GetMosaics5Distance()), m = float(BoardBackingMargin);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetDrawColour(BoardBacking);
    // Width and Height include the leading gap d, which is taken off before the margin m is added
    // on both sides. With d 2, m 4 and Width 100, the backing runs from CurrX - 2 to CurrX + 104.
    DrawRect(level.CurrX + d - m, level.CurrY + d - m, level.Width - d + 2 * m, level.Height - d + 2 * m);
    SetColor(255, 255, 255);
    return 0;
}

namespace {
// A cell that has a colour shows that layer's tile, whichever layer is being played; a negative
// answer means none, and the current layer's tile is drawn.
void DrawCell(TMosaicsLevel& level, int current, int r, int c) {
    int shown = level.isTileColored(r, c);
    if (auto t = level.TileAt(shown >= 0 ? shown : current, r, c)) t->Draw();
}
}  // namespace

int DrawBoardTile(TMosaicsLevel& level, int r, int c) {
    if (!HasGrid(level)) return 0;
    DrawCell(level, CurrentLayer(level), r, c);
    return 0;
}

int DrawBoardTiles(TMosaicsLevel& level) {
    if (!HasGrid(level)) return 0;
    int L = CurrentLayer(level);
    for (int r = 0; r < level.Rows; ++r)
        for (int c = 0; c < level.Cols; ++c) DrawCell(level, L, r, c);
    return 0;
}

int DrawBoardDividers(TMosaicsLevel& level, float alpha) {
    if (!HasGrid(level) || alpha <= 0) return 0;
    // The gap every five cells is only a couple of pixels: a lighter bar across it (a pixel into the
    // cells on either side) makes the blocks of five readable at a glance.
    int d = GetMosaics5Distance(), w = GetMosaicsTileWidth(level.CurrTileSize);
    float bar = float(d + 2);
    float top = level.CurrY + float(d), left = level.CurrX + float(d);
    float height = level.Height - float(d), width = level.Width - float(d);
    SetBlend(ALPHABLEND);
    SetAlpha(alpha);
    SetDrawColour(BoardDivider);
    // No bar follows the last block: 10 columns get one, at k = 1. With d 2 and w 20 its gap
    // starts at 2 + 100 = 102, and the bar of 4 centred on it covers 101 to 105.
    for (int k = 1; 5 * k < level.Cols; ++k) {
        float gapLeft = level.CurrX + float(d * k + 5 * k * w);
        DrawRect(gapLeft + float(d) / 2 - bar / 2, top, bar, height);
    }
    for (int k = 1; 5 * k < level.Rows; ++k) {
        float gapTop = level.CurrY + float(d * k + 5 * k * w);
        DrawRect(left, gapTop + float(d) / 2 - bar / 2, width, bar);
    }
    SetAlpha(1);
    SetColor(255, 255, 255);
    return 0;
}

int DrawBoardCovers(TMosaicsLevel& level) {
    if (!HasGrid(level)) return 0;
    int L = CurrentLayer(level);
    for (int r = 0; r < level.Rows; ++r)
        for (int c = 0; c < level.Cols; ++c)
            if (auto t = level.TileAt(L, r, c)) t->DrawCovers();
    // The covers leave their own alpha and colour behind them.
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetColor(255, 255, 255);
    return 0;
}

int DrawBoardClues(TMosaicsLevel& level, TMosaicsLogic& logic) {
    if (!HasGrid(level)) return 0;
    int L = CurrentLayer(level);
    auto over = logic.Over;
    for (int c = 0; c < level.Cols; ++c)
        if (auto line = level.TopLine(L, c)) {
            // Set afresh before each draw, so the highlight goes out by itself once the pointer
            // leaves the line or the board.
            line->isHover = over && over->c == c;
            line->Draw();
        }
    for (int r = 0; r < level.Rows; ++r)
        if (auto line = level.LeftLine(L, r)) {
            line->isHover = over && over->r == r;
            line->Draw();
        }
    return 0;
}

// The order is the layering: dividers lie over the tiles but under the covers, and clues come last
// so that nothing hides them.
int DrawBoard(TMosaicsLevel& level, TMosaicsLogic& logic) {
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawBoardBacking(level);
    DrawBoardTiles(level);
    DrawBoardDividers(level);
    DrawBoardCovers(level);
    DrawBoardClues(level, logic);
    SetAlpha(1);
    return 0;
}

}  // namespace eg

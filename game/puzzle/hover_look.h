#pragma once
// The highlight over the hovered cell and the rest of its row and column: a wash of one colour
// whose opacity pulses between two values. A deep sea green over the covered cells' indigo, a look
// no level colour has on an uncovered tile: the level maker refuses a level whose colour comes close.
namespace eg {

struct TileHoverWash {
    int r, g, b;
    float alphaLow, alphaHigh;
};

inline constexpr TileHoverWash TileHover = {0, 105, 75, 0.4f, 0.55f};

}  // namespace eg

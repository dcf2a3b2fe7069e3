#pragma once
// How far apart a player sees the colours of a level: CIEDE2000 colour differences of sRGB colours
// (D65), and the limits every level keeps between its own colours and against the board's backing.
#include <string>
#include <vector>

namespace eg::levels {

struct Rgb {
    int r = 0, g = 0, b = 0;  // sRGB, 0 to 255
};

struct Lab {
    double L = 0, a = 0, b = 0;
};

// The panel the board and its clue bands are drawn on.
inline constexpr Rgb BoardBacking{35, 30, 56};
// Below these a colour is easily taken for another on a small tile: the least CIEDE2000 difference
// between two colours of one level, and between any colour of a level and the board's backing.
inline constexpr double MinLevelColourDeltaE = 20.0;
inline constexpr double MinBackingDeltaE = 25.0;

// How the board shows a cell, as the puzzle's pictures draw it: a covered cell's indigo face over
// the backing, and the mean grey of the face an uncovered tile tints with its colour.
inline constexpr Rgb CoveredCell{56, 49, 84};
inline constexpr double TileFaceShade = 0.745;
// Below this a hovered covered cell (game/puzzle/hover_look.h) is easily taken for an uncovered
// tile of a level's colour.
inline constexpr double MinHoverDeltaE = 15.0;

Lab ToLab(Rgb c);
double DeltaE2000(const Lab& x, const Lab& y);
double DeltaE2000(Rgb x, Rgb y);

// A colour as an uncovered tile shows it, and a hovered covered cell at a point of the highlight's
// pulse (0 its faintest, 1 its strongest).
Rgb TileLook(Rgb colour);
Rgb HoverLook(double pulse);
// The least difference between a colour's tile and the hovered cell over the whole pulse.
double HoverDeltaE(Rgb colour);

// The closest two colours of a level, its colour closest to the backing and its colour closest to
// the hover highlight, by colour number (from 1) of the table; a level of one colour has no pair
// (pairA = pairB = 0, pairDeltaE = 0).
struct ColourSpread {
    int pairA = 0, pairB = 0;
    double pairDeltaE = 0;
    int nearBacking = 0;
    double backingDeltaE = 0;
    int nearHover = 0;
    double hoverDeltaE = 0;
};
// colours must be numbers of the table.
ColourSpread SpreadOf(const std::vector<int>& colours, const std::vector<Rgb>& table);

// "" when the colours keep every limit, else which two colours (or which colour and the backing or
// the hover highlight) lie too close and their difference.
std::string CheckLevelColours(const std::vector<int>& colours, const std::vector<Rgb>& table);

}  // namespace eg::levels

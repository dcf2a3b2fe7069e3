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

Lab ToLab(Rgb c);
double DeltaE2000(const Lab& x, const Lab& y);
double DeltaE2000(Rgb x, Rgb y);

// The closest two colours of a level and its colour closest to the backing, by colour number (from
// 1) of the table; a level of one colour has no pair (pairA = pairB = 0, pairDeltaE = 0).
struct ColourSpread {
    int pairA = 0, pairB = 0;
    double pairDeltaE = 0;
    int nearBacking = 0;
    double backingDeltaE = 0;
};
// colours must be numbers of the table.
ColourSpread SpreadOf(const std::vector<int>& colours, const std::vector<Rgb>& table);

// "" when the colours keep both limits, else which two colours (or which colour and the backing)
// lie too close and their difference.
std::string CheckLevelColours(const std::vector<int>& colours, const std::vector<Rgb>& table);

}  // namespace eg::levels

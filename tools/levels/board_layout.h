#pragma once
// Where a level's board and its clues stand on the 1920 x 1080 play screen, and at which tile and
// clue-number size. The sizes are those of the puzzle's image sets: the tile faces of size k are
// TileWidths[k] pixels square, and every clue-number image of size z (all values, plain and dark)
// is NumberCells[z] pixels square with its digits centred. The image generators draw to these.
#include <array>

#include "tools/levels/linesolver.h"

namespace eg::levels {

inline constexpr std::array<int, 7> TileWidths = {24, 28, 32, 38, 44, 52, 60};
// No cell is a multiple of 10, so that cell x 1.3 in single precision never lands a hair below a
// whole number and the clue spacing cannot come out one pixel short.
inline constexpr std::array<int, 6> NumberCells = {21, 24, 28, 32, 35, 42};
// The clue size that goes with each tile size: a column's clues stay narrower than the column.
inline constexpr std::array<int, 7> NumberSizeForTile = {0, 1, 2, 3, 4, 5, 5};
inline constexpr int Dist5 = 2;                 // gap before the first and every fifth row and column
inline constexpr float NumberStepFactor = 1.3f; // clue spacing as a multiple of the number cell

// The part of the screen the board and its clues (with the strips behind them) may cover; the
// play screen's panels stand to the right of it.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};
inline constexpr Rect PlayArea = {40, 40, 1440, 1000};

struct BoardLayout {
    int tileSize = 0;     // index into TileWidths
    int numberSize = 0;   // index into NumberCells
    int x = 0, y = 0;     // board origin ("Position")
    Rect extent;          // the board with its clues and the strips behind them
};

// The clue step in whole pixels for a number size.
int NumberStep(int numberSize);
// The screen rectangle covered by the board at origin (x, y) with its clues and their strips: the
// clues of every colour, as the strips are sized for the longest of them.
Rect BoardExtent(const Clues& clues, int tileSize, int numberSize, int x, int y);
// The largest tile size whose board and clues fit the play area, centred in it. False when not even
// the smallest fits.
bool ChooseLayout(const Clues& clues, BoardLayout& layout);

}  // namespace eg::levels

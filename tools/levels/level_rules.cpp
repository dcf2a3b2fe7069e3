/*
 * Derives a level's mistakes and hints from its cell count and checks a picture against the fixed
 * limits, reporting the first one broken.
 */
#include "tools/levels/level_rules.h"

namespace eg::levels {

// The - 1 keeps exactly 200 cells at 5 mistakes; 201 give 6.
int MistakesAllowed(const Grid& grid) { return 5 + (grid.rows * grid.cols - 1) / 200; }

int HintsGiven(const Grid& grid) {
    const int cells = grid.rows * grid.cols;
    // Each comparison adds 0 or 1, so 300 cells still give 3.
    return 3 + (cells > 300) + (cells > 500);
}

std::string CheckPictureRules(const Picture& p, int tableColours) {
    if (p.grid.rows < 1 || p.grid.cols < 1 || p.grid.rows > MaxSide || p.grid.cols > MaxSide)
        return "a board is 1 to " + std::to_string(MaxSide) + " cells on each side";
    if (static_cast<int>(p.colours.size()) > MaxColours)
        return "a level has at most " + std::to_string(MaxColours) + " colours";
    for (int c : p.colours)
        if (c > tableColours)
            return "colour " + std::to_string(c) + " is not in the colour table of " + std::to_string(tableColours);
    return "";
}

}  // namespace eg::levels

#include "tools/levels/board_layout.h"

#include <algorithm>

namespace eg::levels {

int NumberStep(int numberSize) {
    float step = static_cast<float>(NumberCells[numberSize]) * NumberStepFactor;
    return static_cast<int>(step);
}

namespace {

// The most clue numbers of any line along one direction, over all colours (a line without the
// colour shows one number, 0).
int MostNumbers(const std::vector<Runs>& lines) {
    size_t most = 1;
    for (const Runs& r : lines) most = std::max(most, r.size());
    return static_cast<int>(most);
}

int GridSpan(int cells, int w) { return cells * w + Dist5 * ((cells - 1) / 5 + 1); }

}  // namespace

Rect BoardExtent(const Clues& clues, int tileSize, int numberSize, int x, int y) {
    // The clue lines are anchored half a tile off the first cell, which stands Dist5 inside the
    // origin; their numbers step outward; the strips behind them reach one tile beyond the last.
    const int w = TileWidths[tileSize];
    const int step = NumberStep(numberSize);
    const int reachLeft = w / 2 - Dist5 + (MostNumbers(clues.rowRuns) - 1) * step;
    const int reachUp = w / 2 - Dist5 + (MostNumbers(clues.colRuns) - 1) * step;
    Rect r;
    r.x = x - reachLeft - w;
    r.y = y - reachUp - w;
    r.w = x + GridSpan(clues.cols, w) - r.x;
    r.h = y + GridSpan(clues.rows, w) - r.y;
    return r;
}

bool ChooseLayout(const Clues& clues, BoardLayout& layout) {
    for (int k = static_cast<int>(TileWidths.size()) - 1; k >= 0; --k) {
        const int z = NumberSizeForTile[k];
        Rect at0 = BoardExtent(clues, k, z, 0, 0);
        if (at0.w > PlayArea.w || at0.h > PlayArea.h) continue;
        layout.tileSize = k;
        layout.numberSize = z;
        layout.x = PlayArea.x + (PlayArea.w - at0.w) / 2 - at0.x;
        layout.y = PlayArea.y + (PlayArea.h - at0.h) / 2 - at0.y;
        layout.extent = BoardExtent(clues, k, z, layout.x, layout.y);
        return true;
    }
    return false;
}

}  // namespace eg::levels

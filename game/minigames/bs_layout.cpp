/*
 * Tests ship positions on a grid and draws random ones until one fits. The tests only read the
 * cells; BSRandomizeShipPosition changes them, through PutToField. It first scans for a possible
 * start and then draws from the same ranges, so the scan and the draws must go on sharing
 * StartRanges.
 */
#include "game/minigames/bs_layout.h"

#include "game/minigames/bs_play_field.h"
#include "game/minigames/bs_ship.h"
#include "platform/os/system.h"

namespace eg {

namespace {

// The largest start row and column of a draw in that orientation.
void StartRanges(int size, int vertical, int& maxR, int& maxC) {
    maxR = TBSPlayField::Rows - 1;
    maxC = TBSPlayField::Cols - 1;
    // Size 3 gives 10 - (10 - 3) = 3: starts 0 to 3, so the ship reaches index 5 at most and stays
    // on the grid. Size 1 keeps the full 0 to 9 both ways.
    if (size > 1) {
        if (vertical) maxR = 10 - (TBSPlayField::Rows - size);
        else maxC = 10 - (TBSPlayField::Cols - size);
    }
}

bool AnyStartLeft(const TBSPlayField& grid, int size) {
    for (int vertical = 0; vertical <= 1; ++vertical) {
        int maxR, maxC;
        StartRanges(size, vertical, maxR, maxC);
        for (int r = 0; r <= maxR; ++r)
            for (int c = 0; c <= maxC; ++c)
                if (BSIsShipPositionOk(grid, r, c, vertical, size)) return true;
    }
    return false;
}

}  // namespace

int BSGetFieldValid(const TBSPlayField& grid, int row, int col) {
    auto cell = grid.At(row, col);
    return cell && cell->Ship ? 1 : 0;
}

int BSIsFieldFree(const TBSPlayField& grid, int row, int col) {
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c)
            if (BSGetFieldValid(grid, r, c)) return 0;
    return 1;
}

// Cells off the grid count as free here, so this test does not keep a ship inside it; for the
// random layout StartRanges does.
int BSIsShipPositionOk(const TBSPlayField& grid, int row, int col, int vertical, int size) {
    for (int i = 0; i < size; ++i)
        if (!(vertical ? BSIsFieldFree(grid, row + i, col) : BSIsFieldFree(grid, row, col + i))) return 0;
    return 1;
}

int BSRandomizeShipPosition(TBSShip& ship, const Ref<TBSPlayField>& grid, int limitMs) {
    if (!grid) return 1;
    // A dead end is told at once, so the draws below always end even with a clock that stands.
    if (!AnyStartLeft(*grid, ship.Size)) return 1;
    const int start = Millisecs();
    for (;;) {
        const int vertical = Rand(0, 1);
        int maxR, maxC;
        StartRanges(ship.Size, vertical, maxR, maxC);
        const int row = Rand(0, maxR);
        const int col = Rand(0, maxC);
        // The clock is read before the test, so a draw made too late is refused even if it fits.
        if (Millisecs() - start > limitMs) return 1;
        if (BSIsShipPositionOk(*grid, row, col, vertical, ship.Size)) {
            ship.PutToField(row, col, vertical, grid);
            return 0;
        }
    }
}

}  // namespace eg

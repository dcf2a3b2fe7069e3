/*
 * Derives run clues from a picture and works back from clues to pictures. The board is one mask of
 * remaining possibilities per cell, and solving only ever clears bits in it. SolveLine narrows one
 * line for one colour; Propagate applies it to rows and columns, using dirty flags to pass changes
 * from one direction to the other, until a pass teaches nothing or some line has no placement
 * left. SolveByLines ends there, while CountSolutions goes on by fixing an open cell to each of
 * its possibilities in turn and propagating again.
 */
#include "tools/levels/linesolver.h"

#include <algorithm>
#include <bit>

namespace eg::levels {

Clues CluesOf(const Grid& grid) {
    Clues clues;
    clues.rows = grid.rows;
    clues.cols = grid.cols;
    clues.layers = grid.layers;
    // Any cell of another layer ends a run, so for layer 1 the cells 1 1 2 1 give the runs 2, 1. A
    // line without the layer gives an empty list.
    auto runsAlong = [&](int layer, int count, auto cell) {
        Runs runs;
        int length = 0;
        for (int i = 0; i < count; ++i) {
            if (cell(i) == layer) {
                ++length;
            } else if (length > 0) {
                runs.push_back(length);
                length = 0;
            }
        }
        // A run that touches the end of the line has no later cell to close it.
        if (length > 0) runs.push_back(length);
        return runs;
    };
    // Layer outermost and line innermost is the order that Clues::Row and Clues::Col index by.
    for (int layer = 1; layer <= grid.layers; ++layer) {
        for (int r = 0; r < grid.rows; ++r)
            clues.rowRuns.push_back(runsAlong(layer, grid.cols, [&](int c) { return grid.At(r, c); }));
        for (int c = 0; c < grid.cols; ++c)
            clues.colRuns.push_back(runsAlong(layer, grid.rows, [&](int r) { return grid.At(r, c); }));
    }
    return clues;
}

bool LineSolve::Known(int r, int c, int cols) const {
    return std::has_single_bit(masks[static_cast<size_t>(r) * cols + c]);
}

Grid LineSolve::Picture(int rows, int cols, int layers) const {
    Grid g{rows, cols, layers, std::vector<int>(masks.size(), 0)};
    // The position of the single bit is the layer: mask 0b100 gives 2. Cells still open come out
    // as 0, just like background.
    for (size_t i = 0; i < masks.size(); ++i) g.cells[i] = std::has_single_bit(masks[i]) ? std::countr_zero(masks[i]) : 0;
    return g;
}

// Runs are placed by two tables, one built from each end of the line. A cell keeps a possibility
// only if a prefix and a suffix placement meet around it. With three open cells and one run of 2,
// the run starts at cell 1 or 2; both cover the middle cell, which therefore loses its other bits,
// and the result is 1.
int SolveLine(std::vector<CellMask>& line, const Runs& runs, int layer) {
    // The line is padded with one cell of gap at each end: padded index p is real cell p - 1.
    const CellMask bit = CellMask{1} << layer;
    const int n = static_cast<int>(line.size());
    const int N = n + 2;
    const int m = static_cast<int>(runs.size());
    std::vector<char> canRun(N, 0), canGap(N, 1);
    std::vector<int> blocked(N + 1, 0);  // prefix count of cells that cannot belong to a run
    for (int p = 1; p <= n; ++p) {
        canRun[p] = (line[p - 1] & bit) != 0;
        canGap[p] = (line[p - 1] & ~bit) != 0;
    }
    // The padding cells count as blocked, so no run can reach into them.
    for (int p = 0; p < N; ++p) blocked[p + 1] = blocked[p] + (canRun[p] ? 0 : 1);
    auto runFits = [&](int from, int to) { return blocked[to] == blocked[from]; };  // cells [from, to)

    // before[j][p]: cells [0, p) hold runs 0 .. j-1 and cell p - 1 is a gap.
    // after[j][p]: cells [p, N) hold runs j .. m-1 and cell p is a gap.
    std::vector<std::vector<char>> before(m + 1, std::vector<char>(N + 1, 0));
    std::vector<std::vector<char>> after(m + 1, std::vector<char>(N + 1, 0));
    before[0][1] = 1;
    for (int j = 0; j <= m; ++j) {
        for (int p = 2; p <= N; ++p) {
            if (!canGap[p - 1]) continue;
            bool ok = before[j][p - 1];
            if (!ok && j > 0) {
                // Run j - 1 would fill [s, p - 1) with the gap at p - 1 closing it. Asking for
                // before[j - 1][s] makes cell s - 1 a gap, which keeps neighbouring runs apart.
                int s = p - 1 - runs[j - 1];
                ok = s >= 1 && runFits(s, p - 1) && before[j - 1][s];
            }
            before[j][p] = ok;
        }
    }
    after[m][N - 1] = 1;
    for (int j = m; j >= 0; --j) {
        for (int p = N - 2; p >= 0; --p) {
            if (!canGap[p]) continue;
            bool ok = after[j][p + 1];
            if (!ok && j < m) {
                // The mirror case: the gap at p is followed by run j, and e is the gap cell right
                // after it.
                int e = p + 1 + runs[j];
                ok = e <= N - 1 && runFits(p + 1, e) && after[j + 1][e];
            }
            after[j][p] = ok;
        }
    }
    // Cell 0 is always a gap, so after[0][0] tells whether the whole line can be filled. The masks
    // are still untouched at this point.
    if (!after[0][0]) return -1;

    std::vector<char> mayGap(N, 0);
    std::vector<int> mayRun(N + 1, 0);  // difference array of cells some run may cover
    // Cell p can be a gap if, for some j, the first j runs fit before it and the others after it.
    for (int p = 1; p <= n; ++p)
        for (int j = 0; j <= m && !mayGap[p]; ++j) mayGap[p] = before[j][p + 1] && after[j][p];
    for (int j = 0; j < m; ++j) {
        const int len = runs[j];
        for (int s = 1; s + len <= N - 1; ++s) {
            if (before[j][s] && runFits(s, s + len) && after[j + 1][s + len]) {
                // Marking just the two ends of each possible placement avoids touching every cell
                // it covers; the running sum in cover restores the count per cell.
                ++mayRun[s];
                --mayRun[s + len];
            }
        }
    }
    int changed = 0, cover = 0;
    for (int p = 1; p <= n; ++p) {
        cover += mayRun[p];
        CellMask mask = line[p - 1];
        if (cover == 0) mask &= ~bit;
        if (!mayGap[p]) mask &= bit;
        if (mask == 0) return -1;
        if (mask != line[p - 1]) {
            line[p - 1] = mask;
            ++changed;
        }
    }
    return changed;
}

namespace {

// Line logic to its fixpoint from the given knowledge. Lines are revisited only when one of their
// cells changed since they were last solved; the result is the same as sweeping all of them.
LineSolve Propagate(const Clues& clues, std::vector<CellMask> masks) {
    LineSolve result;
    const int rows = clues.rows, cols = clues.cols;
    std::vector<char> rowDirty(rows, 1), colDirty(cols, 1);
    std::vector<CellMask> line;
    bool contradiction = false;
    auto solveAlong = [&](bool isRow, int index) {
        const int n = isRow ? cols : rows;
        auto at = [&](int i) -> CellMask& {
            return isRow ? masks[static_cast<size_t>(index) * cols + i] : masks[static_cast<size_t>(i) * cols + index];
        };
        bool any = false;
        for (int layer = 1; layer <= clues.layers && !contradiction; ++layer) {
            line.resize(n);
            // Copied afresh for each layer, so that a layer sees what the earlier ones ruled out.
            for (int i = 0; i < n; ++i) line[i] = at(i);
            int changed = SolveLine(line, isRow ? clues.Row(layer, index) : clues.Col(layer, index), layer);
            if (changed < 0) {
                contradiction = true;
                break;
            }
            if (changed == 0) continue;
            ++result.steps;
            any = true;
            for (int i = 0; i < n; ++i) {
                if (line[i] == at(i)) continue;
                at(i) = line[i];
                // The changed cell also lies on a crossing line, which now has something new to
                // work from. Columns marked by a row are solved in the same pass, rows marked by a
                // column in the next.
                if (isRow)
                    colDirty[i] = 1;
                else
                    rowDirty[i] = 1;
            }
        }
        return any;
    };
    for (;;) {
        bool taught = false;
        for (int r = 0; r < rows && !contradiction; ++r) {
            if (!rowDirty[r]) continue;
            rowDirty[r] = 0;
            taught |= solveAlong(true, r);
        }
        for (int c = 0; c < cols && !contradiction; ++c) {
            if (!colDirty[c]) continue;
            colDirty[c] = 0;
            taught |= solveAlong(false, c);
        }
        if (contradiction) {
            result.outcome = LineSolve::Outcome::Contradiction;
            break;
        }
        if (!taught) {
            bool all = std::all_of(masks.begin(), masks.end(), [](CellMask m) { return std::has_single_bit(m); });
            result.outcome = all ? LineSolve::Outcome::Solved : LineSolve::Outcome::Stuck;
            break;
        }
        ++result.passes;
    }
    result.masks = std::move(masks);
    return result;
}

std::vector<CellMask> BlankBoard(const Clues& clues) {
    // Bits 0 to layers are set: two layers give 0b111, background or either colour. The shift has
    // to stay below the mask's 32 bits.
    const CellMask all = (CellMask{1} << (clues.layers + 1)) - 1;
    return std::vector<CellMask>(static_cast<size_t>(clues.rows) * clues.cols, all);
}

// Counts the pictures that fit the given masks, up to limit. The nodes counter is shared by the
// whole recursion, so nodeLimit bounds the entire search and not one branch; -1 passes straight up
// and drops what was found so far.
int Count(const Clues& clues, std::vector<CellMask> masks, int limit, long& nodes, long nodeLimit) {
    LineSolve s = Propagate(clues, std::move(masks));
    if (s.outcome == LineSolve::Outcome::Contradiction) return 0;
    if (s.outcome == LineSolve::Outcome::Solved) return 1;
    // Try the open cell with the fewest possibilities.
    size_t pick = 0;
    // Higher than any popcount of a 32-bit mask, so the first open cell always replaces it.
    int fewest = 99;
    for (size_t i = 0; i < s.masks.size(); ++i) {
        int k = std::popcount(s.masks[i]);
        if (k > 1 && k < fewest) {
            fewest = k;
            pick = i;
        }
    }
    int found = 0;
    // Each round drops the lowest bit. The trials give the same cell different values, so no
    // picture is counted twice.
    for (CellMask rest = s.masks[pick]; rest != 0 && found < limit; rest &= rest - 1) {
        if (++nodes > nodeLimit) return -1;
        std::vector<CellMask> trial = s.masks;
        // Isolates the lowest set bit: 0b110 gives 0b010, and the next round tries 0b100.
        trial[pick] = rest & (~rest + 1);
        // Passing on only the remainder keeps the total within a positive limit.
        int n = Count(clues, std::move(trial), limit - found, nodes, nodeLimit);
        if (n < 0) return -1;
        found += n;
    }
    return found;
}

}  // namespace

LineSolve SolveByLines(const Clues& clues) { return Propagate(clues, BlankBoard(clues)); }

// The default limit of 2 is enough to tell none, exactly one and more than one apart.
int CountSolutions(const Clues& clues, int limit, long nodeLimit) {
    long nodes = 0;
    return Count(clues, BlankBoard(clues), limit, nodes, nodeLimit);
}

}  // namespace eg::levels

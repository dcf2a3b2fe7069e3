#pragma once
// Row and column logic for colour pictures whose clues count, per colour, the runs of that colour
// in every row and column (any other cell, background or another colour, ends a run). The solver
// only ever does what a player can do on one line of one colour at a time: it finds the cells on
// which every placement of that line's runs agrees.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eg::levels {

// A picture: each cell holds 0 for background or the layer (1 to layers) of its colour.
struct Grid {
    int rows = 0;
    int cols = 0;
    int layers = 0;
    std::vector<int> cells;  // row by row

    int At(int r, int c) const { return cells[static_cast<size_t>(r) * cols + c]; }
    int& At(int r, int c) { return cells[static_cast<size_t>(r) * cols + c]; }
    bool operator==(const Grid&) const = default;
};

// Run lengths of one colour along one line, in reading order (left to right, top to bottom).
using Runs = std::vector<int>;

struct Clues {
    int rows = 0;
    int cols = 0;
    int layers = 0;
    std::vector<Runs> rowRuns;  // [(layer - 1) * rows + r]
    std::vector<Runs> colRuns;  // [(layer - 1) * cols + c]

    const Runs& Row(int layer, int r) const { return rowRuns[static_cast<size_t>(layer - 1) * rows + r]; }
    const Runs& Col(int layer, int c) const { return colRuns[static_cast<size_t>(layer - 1) * cols + c]; }
    bool operator==(const Clues&) const = default;
};

Clues CluesOf(const Grid& grid);

// What is known of a cell: bit 0 set while it may be background, bit L while it may be layer L.
using CellMask = uint32_t;

struct LineSolve {
    enum class Outcome { Solved, Stuck, Contradiction };
    Outcome outcome = Outcome::Stuck;
    // Sweeps over all rows and then all columns that taught something new; the last sweep, which
    // only confirms that nothing more follows, is not counted.
    int passes = 0;
    // Line solutions (one line, one colour) that changed at least one cell.
    int steps = 0;
    std::vector<CellMask> masks;  // row by row, as far as line logic got

    bool Known(int r, int c, int cols) const;
    // The picture reached; only meaningful when solved.
    Grid Picture(int rows, int cols, int layers) const;
};

// Line logic from a blank board until nothing more follows.
LineSolve SolveByLines(const Clues& clues);

// The line-logic outcome of one line of one colour, for tests and tools: masks of the line's cells
// (in line order) are narrowed in place. Returns -1 when no placement fits, else the number of
// cells changed.
int SolveLine(std::vector<CellMask>& line, const Runs& runs, int layer);

// How many pictures fit the clues, by line logic and trial where it stalls. Counting stops at limit,
// and also, answering -1, once more than nodeLimit trials were made.
int CountSolutions(const Clues& clues, int limit = 2, long nodeLimit = 100000);

}  // namespace eg::levels

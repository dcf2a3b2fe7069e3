// The line solver on small pictures and single lines whose answers are known by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levels/linesolver.h"

namespace eg::levels {
namespace {

// A grid from text rows: '.' background, '1' to '4' the layers.
Grid G(std::initializer_list<const char*> rows, int layers = 1) {
    Grid g;
    g.layers = layers;
    for (const char* row : rows) {
        std::string s(row);
        g.cols = static_cast<int>(s.size());
        for (char ch : s) g.cells.push_back(ch == '.' ? 0 : ch - '0');
        ++g.rows;
    }
    return g;
}

int OpenCells(const LineSolve& s) {
    int n = 0;
    for (CellMask m : s.masks) n += (m & (m - 1)) != 0;
    return n;
}

TEST(LineSolverClues, RunsPerColourInReadingOrder) {
    // Another colour ends a run just as background does; a line without the colour has no runs.
    Grid g = G({"11.21", "22211", "....."}, 2);
    Clues c = CluesOf(g);
    EXPECT_EQ(c.Row(1, 0), (Runs{2, 1}));
    EXPECT_EQ(c.Row(2, 0), (Runs{1}));
    EXPECT_EQ(c.Row(1, 1), (Runs{2}));
    EXPECT_EQ(c.Row(2, 1), (Runs{3}));
    EXPECT_EQ(c.Row(1, 2), Runs{});
    EXPECT_EQ(c.Col(1, 0), (Runs{1}));
    EXPECT_EQ(c.Col(2, 0), (Runs{1}));
    EXPECT_EQ(c.Col(1, 4), (Runs{2}));
    EXPECT_EQ(c.Col(2, 3), (Runs{1}));
    EXPECT_EQ(c.Col(1, 3), (Runs{1}));
}

// One line of one colour: the masks before and after, written per cell as
// '?' open (background, 1 or 2), '1' or '2' known colour, '.' known background, '-' not colour 1
// (background or 2), '~' not colour 2 (background or 1), '+' not background (1 or 2).
struct LineCase {
    const char* name;
    Runs runs;
    std::string before;
    std::string after;  // "" when no placement fits
};

CellMask Mask(char ch) {
    switch (ch) {
        case '?': return 0b111;
        case '1': return 0b010;
        case '2': return 0b100;
        case '.': return 0b001;
        case '-': return 0b101;
        case '+': return 0b110;
        case '~': return 0b011;
    }
    return 0;
}

std::string Text(const std::vector<CellMask>& line) {
    std::string s;
    for (CellMask m : line) {
        for (char ch : std::string("?12.-+~"))
            if (Mask(ch) == m) s += ch;
    }
    return s;
}

TEST(LineSolverLine, WhatEveryPlacementAgreesOn) {
    const LineCase cases[] = {
        {"overlap of a long run", {3}, "?????", "??1??"},
        {"run fills the line", {5}, "?????", "11111"},
        {"two runs fill the line", {2, 2}, "?????", "11-11"},
        {"no runs: no cell has the colour", {}, "?????", "-----"},
        {"nothing certain", {1}, "???", "???"},
        {"known cell pins the run", {2}, "1????", "11---"},
        {"another colour splits the line", {3}, "???2?", "1112-"},
        {"too long for the line", {6}, "?????", ""},
        {"known colour cell without a run to hold it", {}, "??1??", ""},
        {"not-colour cells bound the run", {2}, "-?--?", ""},
        {"two places for a run of two", {2}, "--?" "?-?", "--11--"},
        {"run of colour where background is excluded", {1}, "+++", "+++"},
        {"a single gap of non-colour", {1, 1}, "???", "1-1"},
    };
    for (const LineCase& t : cases) {
        std::vector<CellMask> line;
        for (char ch : t.before) line.push_back(Mask(ch));
        int changed = SolveLine(line, t.runs, 1);
        if (t.after.empty()) {
            EXPECT_EQ(changed, -1) << t.name;
            continue;
        }
        EXPECT_EQ(Text(line), t.after) << t.name;
        int expectChanged = 0;
        for (size_t i = 0; i < t.before.size(); ++i) expectChanged += t.before[i] != t.after[i];
        EXPECT_EQ(changed, expectChanged) << t.name;
    }
}

TEST(LineSolverLine, SecondColourSeesTheFirstAsNotItsOwn) {
    // A cell known to be layer 1 cannot be layer 2: for layer 2 it ends runs like background.
    std::vector<CellMask> line = {Mask('?'), Mask('1'), Mask('?'), Mask('?')};
    EXPECT_EQ(SolveLine(line, Runs{2}, 2), 3);
    EXPECT_EQ(Text(line), "~122");
}

// Small pictures whose verdicts are known: whether line logic finishes them, and how many pictures
// share their clues.
struct PictureCase {
    const char* name;
    Grid grid;
    LineSolve::Outcome outcome;
    int solutions;
    int passes;  // -1: not checked
};

TEST(LineSolverPictures, KnownVerdicts) {
    const PictureCase cases[] = {
        {"unique, one colour", G({".1.", "111", ".1."}), LineSolve::Outcome::Solved, 1, 1},
        {"unique, needs a second look", G({"11..", "1...", "....", "...."}), LineSolve::Outcome::Solved, 1, 2},
        {"two solutions", G({"1.", ".1"}), LineSolve::Outcome::Stuck, 2, 0},
        {"colour picture with an empty row", G({"1122", "....", "2.11"}, 2), LineSolve::Outcome::Solved, 1, -1},
        {"colour picture, two solutions", G({"12", "21"}, 2), LineSolve::Outcome::Stuck, 2, 0},
        {"unique, but not by line logic", G({"1....", "1...1", "...11", "..111", ".1..."}),
         LineSolve::Outcome::Stuck, 1, -1},
        {"blank picture", G({"...", "..."}), LineSolve::Outcome::Solved, 1, 1},
    };
    for (const PictureCase& t : cases) {
        Clues clues = CluesOf(t.grid);
        LineSolve s = SolveByLines(clues);
        EXPECT_EQ(s.outcome, t.outcome) << t.name;
        if (t.outcome == LineSolve::Outcome::Solved) {
            EXPECT_EQ(s.Picture(t.grid.rows, t.grid.cols, t.grid.layers), t.grid) << t.name;
            EXPECT_EQ(OpenCells(s), 0) << t.name;
        } else {
            EXPECT_GT(OpenCells(s), 0) << t.name;
        }
        if (t.passes >= 0) {
            EXPECT_EQ(s.passes, t.passes) << t.name;
        }
        EXPECT_EQ(CountSolutions(clues, 3), t.solutions) << t.name;
    }
}

TEST(LineSolverPictures, EmptyRowOfAColourPictureIsAllBackground) {
    Grid g = G({"1122", "....", "2.11"}, 2);
    LineSolve s = SolveByLines(CluesOf(g));
    ASSERT_EQ(s.outcome, LineSolve::Outcome::Solved);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(s.masks[4 + c], CellMask{1}) << c;
}

TEST(LineSolverPictures, CluesThatNoPictureFitsAreAContradiction) {
    Clues clues = CluesOf(G({"1.", ".."}));
    clues.colRuns[1] = Runs{2};  // column 1 asks for two cells while no row has room for them
    EXPECT_EQ(SolveByLines(clues).outcome, LineSolve::Outcome::Contradiction);
    EXPECT_EQ(CountSolutions(clues), 0);
}

TEST(LineSolverPictures, CountingGivesUpAtTheTrialLimit) {
    // An empty 6 x 6 board where every row and column holds one cell: 720 pictures.
    Clues clues;
    clues.rows = clues.cols = 6;
    clues.layers = 1;
    clues.rowRuns.assign(6, Runs{1});
    clues.colRuns.assign(6, Runs{1});
    EXPECT_EQ(CountSolutions(clues, 1000), 720);
    EXPECT_EQ(CountSolutions(clues, 2), 2);
    EXPECT_EQ(CountSolutions(clues, 1000, 10), -1);
}

}  // namespace
}  // namespace eg::levels

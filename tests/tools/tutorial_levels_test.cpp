// The four tutorial boards as shipped: each reads as a design-form level, its clues lead line logic
// to its picture alone, it stands where the level maker would place a board of its size, and it
// starts with no hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/textsplit.h"
#include "tools/levels/board_layout.h"
#include "tools/levels/level_rules.h"
#include "tools/levels/linesolver.h"

namespace eg::levels {
namespace {

// Checks the tutorial level files against the rules the level tools apply. ReadBoard turns a
// file's colour numbers into a Grid of layers; the test derives the clues from that grid, solves
// them without the picture, and compares the result with it. Placement and mistake allowance are
// computed afresh and compared with the stored values, so a change to those rules means the level
// files must follow.
struct TutorialBoard {
    int rows = 0, cols = 0;
    std::vector<int> colours;
    Grid grid;  // layers from 1, 0 background
};

TutorialBoard ReadBoard(const Ref<TBlockFile>& root) {
    TutorialBoard b;
    for (const std::string& piece : ExplodeText(GetBFString(root, "Data::Colors"), " "))
        b.colours.push_back(std::stoi(piece));
    b.rows = GetBFInt(root, "Data::Dims", 0);
    b.cols = GetBFInt(root, "Data::Dims", 1);
    b.grid = Grid{b.rows, b.cols, int(b.colours.size()), {}};
    for (int r = 0; r < b.rows; ++r) {
        auto pieces = ExplodeText(GetBFString(root, "Rows::Row" + std::to_string(r)), " ");
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void; reading goes
        // on after a failure.
        EXPECT_EQ(pieces.size(), size_t(b.cols)) << "row " << r;
        for (const std::string& piece : pieces) {
            const int v = std::stoi(piece);
            auto at = std::find(b.colours.begin(), b.colours.end(), v);
            EXPECT_TRUE(v == 0 || at != b.colours.end()) << "row " << r << " holds " << v;
            // A layer is the colour's place in the list plus 1: with colours 5 and 8, a cell of 8
            // becomes layer 2. An unlisted value is reported above and stored as background, so
            // the cell count still matches the row.
            b.grid.cells.push_back(v == 0 || at == b.colours.end() ? 0 : int(at - b.colours.begin()) + 1);
        }
    }
    return b;
}

TEST(TutorialLevels, EachBoardIsUniqueByLineLogicAndPlacedLikeTheShippedLevels) {
    // The boards the lessons are written for: level, rows, columns, colours.
    const struct {
        int level, rows, cols, colours;
    } expected[] = {{1, 5, 5, 1}, {2, 5, 5, 1}, {3, 5, 5, 1}, {4, 9, 10, 3}};
    for (const auto& e : expected) {
        SCOPED_TRACE("tutorial level " + std::to_string(e.level));
        // The loader's standard output is captured, so anything it prints while reading a level
        // fails the test.
        testing::internal::CaptureStdout();
        auto root = LoadBlockFile(EG_DATAFOLDER "/MainGame/Levels/Tutorial-Level-" +
                                  std::to_string(e.level) + ".ml");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_TRUE(root->isBlock("Data"));
        TutorialBoard b = ReadBoard(root);
        ASSERT_EQ(b.rows, e.rows);
        ASSERT_EQ(b.cols, e.cols);
        ASSERT_EQ(int(b.colours.size()), e.colours);

        const Clues clues = CluesOf(b.grid);
        const LineSolve proof = SolveByLines(clues);
        // The picture is compared only once line logic has finished; an open cell has no single
        // colour to compare.
        ASSERT_EQ(proof.outcome, LineSolve::Outcome::Solved);
        EXPECT_EQ(proof.Picture(b.rows, b.cols, b.grid.layers), b.grid);
        // A count by separate call: exactly one picture may fit the clues.
        EXPECT_EQ(CountSolutions(clues), 1);

        BoardLayout layout;
        ASSERT_TRUE(ChooseLayout(clues, layout));
        EXPECT_EQ(GetBFInt(root, "Data::Size"), layout.tileSize);
        EXPECT_EQ(GetBFInt(root, "Data::NumberSize"), layout.numberSize);
        EXPECT_EQ(GetBFInt(root, "Data::Position", 0), layout.x);
        EXPECT_EQ(GetBFInt(root, "Data::Position", 1), layout.y);
        EXPECT_EQ(GetBFInt(root, "Data::Hints"), 0) << "the tutorial gives no hints";
        EXPECT_EQ(GetBFInt(root, "Data::Mistakes", 0), 0);
        EXPECT_EQ(GetBFInt(root, "Data::Mistakes", 1), MistakesAllowed(b.grid));
    }
}

}  // namespace
}  // namespace eg::levels

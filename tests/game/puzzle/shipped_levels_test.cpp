// Every level the build ships loads through the puzzle's own reader without a word about the file,
// and the clues it builds are the runs of the picture written in the file.
#include <string>
#include <vector>

#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/textsplit.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_settings.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace {

using puzzletest::PuzzleTest;

// The runs of one colour along a line of cell values, last run first (the order the clue lines
// keep); a line without the colour gives the single zero clue.
std::vector<int> Runs(const std::vector<int>& cells, int colour) {
    std::vector<int> runs;
    int n = 0;
    for (int v : cells) {
        if (v == colour) {
            ++n;
        } else if (n) {
            runs.insert(runs.begin(), n);
            n = 0;
        }
    }
    if (n || runs.empty()) runs.insert(runs.begin(), n);
    return runs;
}

std::vector<int> Clues(const eg::Ref<eg::TMosaicsNumberLine>& line) {
    std::vector<int> out;
    if (line)
        for (auto& num : line->Numbers) out.push_back(static_cast<int>(num->Tiles.size()));
    return out;
}

TEST_F(PuzzleTest, EveryShippedLevelLoadsAndItsCluesAreThePicturesRuns) {
    logic->RGBS = eg::LoadMosaicsRGBSArray("DataFolder/MainGame/MosaicsData/RGBS.txt");
    ASSERT_FALSE(logic->RGBS.empty());
    for (int stage = 1; stage <= 20; ++stage) {
        for (int number = 1; number <= 5; ++number) {
            std::string path = "DataFolder/MainGame/Levels/Level-" + std::to_string(stage) + "-" +
                               std::to_string(number) + ".ml";
            SCOPED_TRACE(path);
            quiet.Clear();
            auto level = eg::LoadMosaicsLevel(path);
            ASSERT_TRUE(level);
            for (auto& line : quiet.Lines()) EXPECT_EQ(line.find("Level-"), std::string::npos) << line;

            // The picture as the file writes it: one row of colour numbers per "Row" entry.
            auto root = eg::LoadBlockFile(path);
            std::vector<std::vector<int>> grid;
            for (int r = 0; r < level->Rows; ++r) {
                std::vector<int> row;
                for (auto& cell : eg::ExplodeText(eg::GetBFString(root, "Rows::Row" + std::to_string(r)), " ", "", ""))
                    if (!cell.empty()) row.push_back(std::stoi(cell));
                ASSERT_EQ(static_cast<int>(row.size()), level->Cols);
                grid.push_back(row);
            }
            std::vector<int> colours;
            for (auto& n : eg::ExplodeText(eg::GetBFString(root, "Data::Colors"), " ", "", ""))
                if (!n.empty()) colours.push_back(std::stoi(n));
            ASSERT_EQ(static_cast<int>(colours.size()), level->Layers());
            for (int L = 0; L < level->Layers(); ++L) {
                int colour = colours[L];
                for (int r = 0; r < level->Rows; ++r) EXPECT_EQ(Clues(level->LeftLine(L, r)), Runs(grid[r], colour));
                for (int c = 0; c < level->Cols; ++c) {
                    std::vector<int> column;
                    for (auto& row : grid) column.push_back(row[c]);
                    EXPECT_EQ(Clues(level->TopLine(L, c)), Runs(column, colour));
                }
            }
        }
    }
}

}  // namespace

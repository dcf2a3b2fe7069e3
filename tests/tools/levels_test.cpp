// The shipped levels as the build wrote them into DataFolder: every level file reads as a block
// file, holds its picture, and its clues lead line logic to that picture alone; the diary's picture
// table holds the same 100 pictures; difficulty grows across the stages.
// The level files are read here with the engine's block-file reader, as the puzzle core's
// LoadMosaicsLevel reads them; once that loader stands, every level also goes through it here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/textsplit.h"
#include "tools/levels/board_layout.h"
#include "tools/levels/level_rules.h"
#include "tools/levels/linesolver.h"
#include "tools/levels/pictures.h"

namespace eg::levels {
namespace {

const std::vector<Stage>& Stages() {
    static std::vector<Stage> stages = [] {
        std::vector<Stage> s;
        std::string error;
        EXPECT_TRUE(ReadStages(EG_LEVEL_PICTURES, StageCount, s, error)) << error;
        return s;
    }();
    return stages;
}

std::string LevelPath(int stage, int level) {
    return std::string(EG_DATAFOLDER) + "/MainGame/Levels/Level-" + std::to_string(stage) + "-" +
           std::to_string(level) + ".ml";
}

int Int(const std::string& text) { return std::stoi(text); }

// A design-form level file as the game reads it: the colour numbers of its layers and its grid of
// colour numbers.
struct LevelFile {
    std::vector<int> colours;
    int rows = 0, cols = 0;
    std::vector<int> cells;
    Grid Layers() const {
        Grid g{rows, cols, static_cast<int>(colours.size()), {}};
        for (int v : cells) {
            auto at = std::find(colours.begin(), colours.end(), v);
            g.cells.push_back(v == 0 || at == colours.end() ? 0 : static_cast<int>(at - colours.begin()) + 1);
        }
        return g;
    }
};

TEST(ShippedLevels, EveryStageHasFivePicturesOfItsScene) {
    ASSERT_EQ(Stages().size(), static_cast<size_t>(StageCount));
    for (const Stage& s : Stages()) {
        EXPECT_FALSE(s.scene.empty());
        EXPECT_EQ(s.pictures.size(), static_cast<size_t>(LevelsPerStage)) << s.scene;
    }
}

TEST(ShippedLevels, LevelFilesHoldTheirPicturesAndLineLogicSolvesThem) {
    ASSERT_EQ(Stages().size(), static_cast<size_t>(StageCount));
    const int tableColours =
        GetBFInt(LoadBlockFile(std::string(EG_DATAFOLDER) + "/MainGame/MosaicsData/RGBS.txt"), "RGBS::i");
    EXPECT_GT(tableColours, 0);
    for (int s = 1; s <= StageCount; ++s) {
        for (int l = 1; l <= LevelsPerStage; ++l) {
            const Picture& p = Stages()[s - 1].pictures[l - 1];
            SCOPED_TRACE("level " + std::to_string(s) + "-" + std::to_string(l) + " " + p.name);
            testing::internal::CaptureStdout();
            auto root = LoadBlockFile(LevelPath(s, l));
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no parse errors
            ASSERT_TRUE(root->isBlock("Data"));
            ASSERT_TRUE(root->isBlock("Rows"));

            LevelFile f;
            for (const std::string& piece : ExplodeText(GetBFString(root, "Data::Colors"), " ")) {
                f.colours.push_back(Int(piece));
                EXPECT_GE(f.colours.back(), 1);
                EXPECT_LE(f.colours.back(), tableColours);
            }
            EXPECT_EQ(f.colours, p.colours);
            f.rows = GetBFInt(root, "Data::Dims", 0);
            f.cols = GetBFInt(root, "Data::Dims", 1);
            ASSERT_EQ(f.rows, p.grid.rows);
            ASSERT_EQ(f.cols, p.grid.cols);
            EXPECT_FALSE(isBFEntry(root, "Rows::WasSaved"));
            for (int r = 0; r < f.rows; ++r) {
                std::vector<std::string> pieces = ExplodeText(GetBFString(root, "Rows::Row" + std::to_string(r)), " ");
                ASSERT_EQ(pieces.size(), static_cast<size_t>(f.cols)) << "row " << r;
                for (const std::string& piece : pieces) {
                    int v = Int(piece);
                    EXPECT_TRUE(v == 0 || std::find(f.colours.begin(), f.colours.end(), v) != f.colours.end())
                        << "row " << r << " holds " << v;
                    f.cells.push_back(v);
                }
            }
            EXPECT_FALSE(isBFEntry(root, "Rows::Row" + std::to_string(f.rows)));
            EXPECT_EQ(f.cells, p.ColourCells());

            // The clues the game builds from the file are the picture's, and they lead line logic
            // to this picture alone.
            Grid g = f.Layers();
            Clues clues = CluesOf(g);
            EXPECT_EQ(clues, CluesOf(p.grid));
            LineSolve proof = SolveByLines(clues);
            ASSERT_EQ(proof.outcome, LineSolve::Outcome::Solved);
            EXPECT_EQ(proof.Picture(g.rows, g.cols, g.layers), g);

            // Sizes, allowances and a board that fits the play area with its clues.
            const int size = GetBFInt(root, "Data::Size"), numberSize = GetBFInt(root, "Data::NumberSize");
            ASSERT_GE(size, 0);
            ASSERT_LT(size, static_cast<int>(TileWidths.size()));
            ASSERT_GE(numberSize, 0);
            ASSERT_LT(numberSize, static_cast<int>(NumberCells.size()));
            Rect e = BoardExtent(clues, size, numberSize, GetBFInt(root, "Data::Position", 0),
                                 GetBFInt(root, "Data::Position", 1));
            EXPECT_GE(e.x, PlayArea.x);
            EXPECT_GE(e.y, PlayArea.y);
            EXPECT_LE(e.x + e.w, PlayArea.x + PlayArea.w);
            EXPECT_LE(e.y + e.h, PlayArea.y + PlayArea.h);
            EXPECT_EQ(GetBFInt(root, "Data::Mistakes", 0), 0);
            EXPECT_EQ(GetBFInt(root, "Data::Mistakes", 1), MistakesAllowed(g));
            ASSERT_TRUE(isBFEntry(root, "Data::Hints"));
            EXPECT_EQ(GetBFInt(root, "Data::Hints"), HintsGiven(g));
            EXPECT_EQ(GetBFInt(root, "Data::Score"), 0);
            EXPECT_EQ(GetBFInt(root, "Data::StarsLost"), 0);
        }
    }
}

TEST(ShippedLevels, PictureTableHoldsTheHundredLevelPictures) {
    ASSERT_EQ(Stages().size(), static_cast<size_t>(StageCount));
    std::ifstream in(std::string(EG_DATAFOLDER) + "/Diary/LevelPics.dat", std::ios::binary);
    ASSERT_TRUE(in);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    size_t at = 0;
    auto next = [&]() -> int32_t {
        if (at + 4 > bytes.size()) {
            at += 4;
            return 0;
        }
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        at += 4;
        return static_cast<int32_t>(u);
    };
    for (int s = 1; s <= StageCount; ++s) {
        for (int l = 1; l <= LevelsPerStage; ++l) {
            const Picture& p = Stages()[s - 1].pictures[l - 1];
            SCOPED_TRACE("record of level " + std::to_string(s) + "-" + std::to_string(l));
            EXPECT_EQ(next(), p.grid.rows);
            EXPECT_EQ(next(), p.grid.cols);
            std::vector<int> cells;
            for (int i = 0; i < p.grid.rows * p.grid.cols; ++i) cells.push_back(next());
            EXPECT_EQ(cells, p.ColourCells());
        }
    }
    EXPECT_EQ(at, bytes.size()) << "nothing follows the 100th record";
}

// Line passes, the solver's measure of how far a player has to think ahead.
std::vector<std::vector<int>> PassesByStage() {
    std::vector<std::vector<int>> out;
    for (const Stage& s : Stages()) {
        out.emplace_back();
        for (const Picture& p : s.pictures) out.back().push_back(SolveByLines(CluesOf(p.grid)).passes);
    }
    return out;
}

double Mean(const std::vector<int>& v) {
    double sum = 0;
    for (int x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

TEST(ShippedLevels, DifficultyGrowsAcrossTheStagesWithoutJumps) {
    ASSERT_EQ(Stages().size(), static_cast<size_t>(StageCount));
    auto passes = PassesByStage();
    // Stage by stage the average climbs, never falling back or leaping ahead by much.
    for (int s = 1; s < StageCount; ++s) {
        const double before = Mean(passes[s - 1]), now = Mean(passes[s]);
        EXPECT_GE(now, before - 0.75) << "stage " << s + 1 << " is easier than stage " << s;
        EXPECT_LE(now, before + 1.25) << "stage " << s + 1 << " leaps ahead of stage " << s;
    }
    EXPECT_GE(Mean(passes.back()), 1.8 * Mean(passes.front()));
    // Within a stage the levels go from easier to harder in small steps, and none stands far above
    // its stage.
    for (int s = 0; s < StageCount; ++s) {
        for (int l = 1; l < LevelsPerStage; ++l) {
            EXPECT_GE(passes[s][l], passes[s][l - 1]) << "level " << s + 1 << "-" << l + 1;
            EXPECT_LE(passes[s][l], passes[s][l - 1] + 3) << "level " << s + 1 << "-" << l + 1;
        }
        for (int x : passes[s]) EXPECT_LE(x, Mean(passes[s]) + 4.0) << "a level of stage " << s + 1;
    }
}

TEST(ShippedLevels, DifficultyTableListsEveryLevel) {
    std::ifstream in(EG_LEVEL_DIFFICULTY);
    ASSERT_TRUE(in);
    auto passes = PassesByStage();
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '%') continue;
        int id = 0, stage = 0, level = 0, r = 0, c = 0, colours = 0, tile = 0, number = 0, pass = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d-%d %dx%d %d %d %d %d", &id, &stage, &level, &r, &c, &colours, &tile,
                              &number, &pass),
                  9)
            << line;
        ++rows;
        EXPECT_EQ(id, rows);
        EXPECT_EQ(id, (stage - 1) * LevelsPerStage + level);
        ASSERT_GE(stage, 1);
        ASSERT_LE(stage, StageCount);
        EXPECT_EQ(pass, passes[stage - 1][level - 1]) << line;
    }
    EXPECT_EQ(rows, StageCount * LevelsPerStage);
}

}  // namespace
}  // namespace eg::levels

// Builds the game's levels from the hand-drawn pictures: one design-form level file per picture,
// proven to have exactly one solution that row and column logic alone reaches, the diary's picture
// table, and a table of each level's difficulty for the build tree.
//
//   eg_make_levels <pictures folder> <colour table> <data folder> <difficulty table>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "tools/levels/board_layout.h"
#include "tools/levels/level_rules.h"
#include "tools/levels/linesolver.h"
#include "tools/levels/pictures.h"

namespace fs = std::filesystem;
using namespace eg::levels;

namespace {

struct Made {
    const Picture* picture;
    int stage, level;
    BoardLayout layout;
    LineSolve proof;
};

// What line logic left open, for the message of a refused picture: '?' marks an open cell.
std::string OpenCells(const Picture& p, const LineSolve& s) {
    std::string out;
    for (int r = 0; r < p.grid.rows; ++r) {
        out += "    ";
        for (int c = 0; c < p.grid.cols; ++c) {
            int v = p.grid.At(r, c);
            out += !s.Known(r, c, p.grid.cols) ? '?' : v ? p.keys[v - 1] : '.';
        }
        out += '\n';
    }
    return out;
}

std::string Verdict(const Clues& clues) {
    int n = CountSolutions(clues, 2, 20000);
    if (n == 2) return "it has more than one solution";
    if (n == 1) return "its one solution needs more than line logic";
    return "line logic stalls";
}

bool WriteLevel(const Made& m, const std::string& path) {
    const Picture& p = *m.picture;
    auto root = eg::CreateBlockFile(path);
    auto data = eg::CreateBlockFile("Data", root);
    std::string colours;
    for (int c : p.colours) colours += std::to_string(c) + " ";
    eg::AddStringToBlock(data, "Colors", colours);
    eg::AddIntToBlock(data, "Size", m.layout.tileSize);
    eg::AddIntToBlock(data, "NumberSize", m.layout.numberSize);
    eg::AddIntToBlock(data, "Dims", p.grid.rows, 0);
    eg::AddIntToBlock(data, "Dims", p.grid.cols, 1);
    eg::AddIntToBlock(data, "Score", 0);
    eg::AddIntToBlock(data, "Mistakes", 0, 0);
    eg::AddIntToBlock(data, "Mistakes", MistakesAllowed(p.grid), 1);
    eg::AddIntToBlock(data, "Position", m.layout.x, 0);
    eg::AddIntToBlock(data, "Position", m.layout.y, 1);
    eg::AddIntToBlock(data, "Hints", HintsGiven(p.grid));
    eg::AddIntToBlock(data, "SecondsForStars", 0);
    eg::AddIntToBlock(data, "Time", 0, 0);
    eg::AddIntToBlock(data, "Time", 0, 1);
    eg::AddIntToBlock(data, "StarsLost", 0);
    auto rows = eg::CreateBlockFile("Rows", root);
    const std::vector<int> cells = p.ColourCells();
    for (int r = 0; r < p.grid.rows; ++r) {
        std::string row;
        for (int c = 0; c < p.grid.cols; ++c) {
            if (c) row += ' ';
            row += std::to_string(cells[static_cast<size_t>(r) * p.grid.cols + c]);
        }
        eg::AddStringToBlock(rows, "Row" + std::to_string(r), row);
    }
    return eg::SaveBlockFile(root, 0) == 0;
}

void PutInt(std::string& out, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <pictures folder> <colour table> <data folder> <difficulty table>\n", argv[0]);
        return 2;
    }
    const std::string pictures = argv[1], colourTable = argv[2], dataFolder = argv[3], reportPath = argv[4];

    std::vector<Stage> stages;
    std::string error;
    if (!ReadStages(pictures, StageCount, stages, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const int tableColours = eg::GetBFInt(eg::LoadBlockFile(colourTable), "RGBS::i");

    std::vector<Made> made;
    int refused = 0;
    for (int s = 0; s < StageCount; ++s) {
        if (static_cast<int>(stages[s].pictures.size()) != LevelsPerStage) {
            std::fprintf(stderr, "stage %d (%s) has %zu pictures, not %d\n", s + 1, stages[s].scene.c_str(),
                         stages[s].pictures.size(), LevelsPerStage);
            return 1;
        }
        for (int l = 0; l < LevelsPerStage; ++l) {
            const Picture& p = stages[s].pictures[l];
            auto refuse = [&](const std::string& why) {
                std::fprintf(stderr, "%s/stage-%02d.txt:%d: level %d-%d '%s': %s\n", pictures.c_str(), s + 1, p.line,
                             s + 1, l + 1, p.name.c_str(), why.c_str());
                ++refused;
            };
            std::string bad = CheckPictureRules(p, tableColours);
            if (!bad.empty()) {
                refuse(bad);
                continue;
            }
            Clues clues = CluesOf(p.grid);
            Made m{&p, s + 1, l + 1, {}, SolveByLines(clues)};
            if (m.proof.outcome != LineSolve::Outcome::Solved ||
                !(m.proof.Picture(p.grid.rows, p.grid.cols, p.grid.layers) == p.grid)) {
                refuse(Verdict(clues) + "; line logic leaves open:\n" + OpenCells(p, m.proof));
                continue;
            }
            if (!ChooseLayout(clues, m.layout)) {
                refuse("board and clues do not fit the play area even at the smallest size");
                continue;
            }
            made.push_back(m);
        }
    }
    if (refused) {
        std::fprintf(stderr, "%d of %d pictures refused\n", refused, StageCount * LevelsPerStage);
        return 1;
    }

    const fs::path levels = fs::path(dataFolder) / "MainGame" / "Levels";
    const fs::path diary = fs::path(dataFolder) / "Diary";
    std::error_code ec;
    fs::create_directories(levels, ec);
    fs::create_directories(diary, ec);
    fs::create_directories(fs::path(reportPath).parent_path(), ec);

    std::string table;
    std::string report =
        "% Level difficulty: line passes (sweeps over all rows and columns that taught something) and line\n"
        "% steps (single lines of one colour that taught something) that row and column logic needs.\n"
        "% id  stage-level  size   colours  tile  number  passes  steps  picture\n";
    for (const Made& m : made) {
        const Picture& p = *m.picture;
        std::string name = "Level-" + std::to_string(m.stage) + "-" + std::to_string(m.level) + ".ml";
        if (!WriteLevel(m, (levels / name).string())) {
            std::fprintf(stderr, "cannot write %s\n", (levels / name).string().c_str());
            return 1;
        }
        PutInt(table, p.grid.rows);
        PutInt(table, p.grid.cols);
        for (int v : p.ColourCells()) PutInt(table, v);
        char line[200];
        std::snprintf(line, sizeof line, "%4d  %5d-%d  %3dx%-3d  %4zu  %6d  %6d  %6d  %5d  %s\n",
                      (m.stage - 1) * LevelsPerStage + m.level, m.stage, m.level, p.grid.rows, p.grid.cols,
                      p.colours.size(), TileWidths[m.layout.tileSize], NumberCells[m.layout.numberSize],
                      m.proof.passes, m.proof.steps, p.name.c_str());
        report += line;
    }
    if (!WriteFile((diary / "LevelPics.dat").string(), table) || !WriteFile(reportPath, report)) {
        std::fprintf(stderr, "cannot write the picture table or the difficulty table\n");
        return 1;
    }
    return 0;
}

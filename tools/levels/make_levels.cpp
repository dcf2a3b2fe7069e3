// Builds the game's levels from the hand-drawn pictures: one design-form level file per picture,
// proven to have exactly one solution that row and column logic alone reaches, the diary's picture
// table, and tables of each level's difficulty and colour spread for the build tree (the colour
// table beside the difficulty table, as "colours.txt"). Any picture that fails its proof, or whose
// colours lie too close to one another, to the board's backing or to the hover highlight, fails
// the build.
//
//   eg_make_levels <pictures folder> <colour table> <data folder> <difficulty table>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/levels/level_maker.h"
#include "tools/levels/level_rules.h"

namespace fs = std::filesystem;
using namespace eg::levels;

namespace {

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
    for (size_t s = 0; s < stages.size(); ++s) {
        if (static_cast<int>(stages[s].pictures.size()) != LevelsPerStage) {
            std::fprintf(stderr, "%s: stage %zu (%s) has %zu pictures, not %d\n", pictures.c_str(), s + 1,
                         stages[s].scene.c_str(), stages[s].pictures.size(), LevelsPerStage);
            return 1;
        }
    }
    std::vector<Rgb> table;
    if (!ReadColourTable(colourTable, table, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<Level> levels;
    std::vector<std::string> refused = ProveLevels(stages, static_cast<int>(table.size()), levels);
    for (const std::string& why : RefuseCloseColours(levels, table)) refused.push_back(why);
    if (!refused.empty()) {
        for (const std::string& why : refused) std::fprintf(stderr, "%s: %s\n", pictures.c_str(), why.c_str());
        std::fprintf(stderr, "%zu of %d pictures refused\n", refused.size(), StageCount * LevelsPerStage);
        return 1;
    }

    const fs::path levelFolder = fs::path(dataFolder) / "MainGame" / "Levels";
    const fs::path diary = fs::path(dataFolder) / "Diary";
    std::error_code ec;
    fs::create_directories(levelFolder, ec);
    fs::create_directories(diary, ec);
    fs::create_directories(fs::path(reportPath).parent_path(), ec);
    for (const Level& m : levels) {
        const fs::path path =
            levelFolder / ("Level-" + std::to_string(m.stage) + "-" + std::to_string(m.level) + ".ml");
        if (!WriteLevelFile(m, path.string())) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    if (!WriteFile((diary / "LevelPics.dat").string(), PictureTable(levels)) ||
        !WriteFile(reportPath, DifficultyTable(levels)) ||
        !WriteFile((fs::path(reportPath).parent_path() / "colours.txt").string(), ColourSpreadTable(levels, table))) {
        std::fprintf(stderr, "cannot write the picture table, the difficulty table or the colour table\n");
        return 1;
    }
    return 0;
}

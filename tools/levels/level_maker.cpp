/*
 * Proves the pictures of the stages and turns the proven ones into level files and tables.
 * ProveLevels comes first and fills the list of levels that the checks, writers and reports take;
 * ReadColourTable supplies the colours for RefuseCloseColours and ColourSpreadTable. Each level
 * points at its picture inside the stages, so the stages must outlive the levels and their picture
 * lists must not change meanwhile. Refusals are collected as messages, so one run can report
 * several pictures.
 */
#include "tools/levels/level_maker.h"

#include <cstdint>
#include <cstdio>

#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "tools/levels/level_rules.h"

namespace eg::levels {

namespace {

// What line logic left open, '?' for an open cell.
std::string OpenCells(const Picture& p, const LineSolve& s) {
    std::string out;
    for (int r = 0; r < p.grid.rows; ++r) {
        out += "    ";
        for (int c = 0; c < p.grid.cols; ++c) {
            int v = p.grid.At(r, c);
            // A known cell shows the key of its colour, or '.' when it is empty; layer v has its
            // key at v - 1.
            out += !s.Known(r, c, p.grid.cols) ? '?' : v ? p.keys[v - 1] : '.';
        }
        out += '\n';
    }
    return out;
}

std::string Verdict(const Clues& clues) {
    // A bounded search: enough to tell the usual cases apart without holding up a failing build.
    int n = CountSolutions(clues, 2, 2000);
    if (n == 2) return "it has more than one solution";
    if (n == 1) return "its one solution needs more than line logic";
    // Any other count proves nothing about the solutions, so the message claims only that line
    // logic stops.
    return "line logic stalls";
}

std::string Naming(int stage, int level, const Picture& p) {
    return "level " + std::to_string(stage) + "-" + std::to_string(level) + " '" + p.name + "' (line " +
           std::to_string(p.line) + ")";
}

void PutInt(std::string& out, int32_t v) {
    // Shifting the unsigned value gives the same bytes on every host and for negative numbers: 258
    // goes out as 02 01 00 00.
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

}  // namespace

std::vector<std::string> ProveLevels(const std::vector<Stage>& stages, int tableColours, std::vector<Level>& levels) {
    std::vector<std::string> refused;
    levels.clear();
    for (size_t s = 0; s < stages.size(); ++s) {
        for (size_t l = 0; l < stages[s].pictures.size(); ++l) {
            const Picture& p = stages[s].pictures[l];
            auto refuse = [&](const std::string& why) {
                refused.push_back(Naming(static_cast<int>(s) + 1, static_cast<int>(l) + 1, p) + ": " + why);
            };
            // The checks run in a fixed order and the first failure drops the picture. The rules
            // come first, so a board with impossible sides or too many colours never reaches the
            // solver or the layout.
            std::string bad = CheckPictureRules(p, tableColours);
            if (!bad.empty()) {
                refuse(bad);
                continue;
            }
            Clues clues = CluesOf(p.grid);
            // The layout stays at its defaults here; ChooseLayout fills it once the proof holds.
            Level m{&p, static_cast<int>(s) + 1, static_cast<int>(l) + 1, {}, SolveByLines(clues)};
            // The solver must finish and also arrive at the drawn grid itself. The picture is
            // built from the proof only after a solved outcome, as the second test is skipped
            // otherwise.
            if (m.proof.outcome != LineSolve::Outcome::Solved ||
                !(m.proof.Picture(p.grid.rows, p.grid.cols, p.grid.layers) == p.grid)) {
                refuse(Verdict(clues) + "; line logic leaves open:\n" + OpenCells(p, m.proof));
                continue;
            }
            if (!ChooseLayout(clues, m.layout)) {
                refuse("board and clues do not fit the play area even at the smallest size");
                continue;
            }
            // Copies the level, but its picture pointer still leads into stages.
            levels.push_back(m);
        }
    }
    return refused;
}

bool ReadColourTable(const std::string& path, std::vector<Rgb>& table, std::string& error) {
    table.clear();
    auto block = GetBlockFileNO_NEW(LoadBlockFile(path), "RGBS");
    // A missing block counts as 0 colours and so shares the error of a missing or non-positive
    // count.
    const int n = block ? GetBFInt(block, "i") : 0;
    if (n <= 0) {
        error = path + ": no \"RGBS\" block with a colour count \"i\"";
        return false;
    }
    for (int k = 1; k <= n; ++k) {
        const std::string key = "RGB" + std::to_string(k);
        // Tested before reading, so that an absent entry is reported by name and not taken for a
        // colour. After this failure the table still holds the colours read before it, so callers
        // must go by the return value.
        if (!isBFEntry(block, key)) {
            error = path + ": colour " + key + " of " + std::to_string(n) + " is missing";
            return false;
        }
        table.push_back({GetBFInt(block, key, 0), GetBFInt(block, key, 1), GetBFInt(block, key, 2)});
    }
    return true;
}

// Gives at most one message per level. The table must cover every colour number in use, since
// SpreadOf indexes it directly; ProveLevels sees to the upper end when its tableColours is no
// larger than this table.
std::vector<std::string> RefuseCloseColours(const std::vector<Level>& levels, const std::vector<Rgb>& table) {
    std::vector<std::string> refused;
    for (const Level& m : levels) {
        const std::string why = CheckLevelColours(m.picture->colours, table);
        if (!why.empty()) refused.push_back(Naming(m.stage, m.level, *m.picture) + ": " + why);
    }
    return refused;
}

bool WriteLevelFile(const Level& m, const std::string& path) {
    const Picture& p = *m.picture;
    // The whole tree, with Data and Rows under the root, is built in memory; nothing is saved
    // until the last line.
    auto root = CreateBlockFile(path);
    auto data = CreateBlockFile("Data", root);
    std::string colours;
    // Every number is followed by a space, the last one too: colours 3 and 7 give "3 7 ".
    for (int c : p.colours) colours += std::to_string(c) + " ";
    AddStringToBlock(data, "Colors", colours);
    // Size and NumberSize are indices into TileWidths and NumberCells, not pixels.
    AddIntToBlock(data, "Size", m.layout.tileSize);
    AddIntToBlock(data, "NumberSize", m.layout.numberSize);
    AddIntToBlock(data, "Dims", p.grid.rows, 0);
    AddIntToBlock(data, "Dims", p.grid.cols, 1);
    AddIntToBlock(data, "Score", 0);
    AddIntToBlock(data, "Mistakes", 0, 0);
    // The second value is the allowance for this board size; the first starts at 0.
    AddIntToBlock(data, "Mistakes", MistakesAllowed(p.grid), 1);
    AddIntToBlock(data, "Position", m.layout.x, 0);
    AddIntToBlock(data, "Position", m.layout.y, 1);
    AddIntToBlock(data, "Hints", HintsGiven(p.grid));
    AddIntToBlock(data, "SecondsForStars", 0);
    AddIntToBlock(data, "Time", 0, 0);
    AddIntToBlock(data, "Time", 0, 1);
    AddIntToBlock(data, "StarsLost", 0);
    auto rows = CreateBlockFile("Rows", root);
    const std::vector<int> cells = p.ColourCells();
    for (int r = 0; r < p.grid.rows; ++r) {
        std::string row;
        for (int c = 0; c < p.grid.cols; ++c) {
            if (c) row += ' ';
            // Finds the cell in the row-by-row list: row 2, column 3 of a board 10 wide is entry
            // 23.
            row += std::to_string(cells[static_cast<size_t>(r) * p.grid.cols + c]);
        }
        AddStringToBlock(rows, "Row" + std::to_string(r), row);
    }
    return SaveBlockFile(root, 0) == 0;
}

// The table has no level count or offsets, so a reader must take each level's size from its own
// rows and columns. A 10 x 10 level takes 8 + 400 = 408 bytes.
std::string PictureTable(const std::vector<Level>& levels) {
    std::string table;
    for (const Level& m : levels) {
        PutInt(table, m.picture->grid.rows);
        PutInt(table, m.picture->grid.cols);
        for (int v : m.picture->ColourCells()) PutInt(table, v);
    }
    return table;
}

std::string DifficultyTable(const std::vector<Level>& levels) {
    std::string report =
        "% Level difficulty: line passes (sweeps over all rows and columns that taught something) and line\n"
        "% steps (single lines of one colour that taught something) that row and column logic needs.\n"
        "% id  stage-level  size   colours  tile  number  passes  steps  picture\n";
    for (const Level& m : levels) {
        const Picture& p = *m.picture;
        char line[200];
        std::snprintf(line, sizeof line, "%4d  %5d-%d  %3dx%-3d  %4zu  %6d  %6d  %6d  %5d  %s\n",
                      (m.stage - 1) * LevelsPerStage + m.level, m.stage, m.level, p.grid.rows, p.grid.cols,
                      p.colours.size(), TileWidths[m.layout.tileSize], NumberCells[m.layout.numberSize],
                      m.proof.passes, m.proof.steps, p.name.c_str());
        report += line;
    }
    return report;
}

std::string ColourSpreadTable(const std::vector<Level>& levels, const std::vector<Rgb>& table) {
    std::string report =
        "% Level colours: the closest two colours of each level and its colours closest to the board's\n"
        "% backing and to the hover highlight, with their CIEDE2000 differences (a level keeps at least " +
        std::to_string(static_cast<int>(MinLevelColourDeltaE)) + ", " +
        std::to_string(static_cast<int>(MinBackingDeltaE)) + " and " +
        std::to_string(static_cast<int>(MinHoverDeltaE)) + ").\n"
        "% id  stage-level  colours      pair   deltaE  backing  deltaE  hover  deltaE  picture\n";
    for (const Level& m : levels) {
        const Picture& p = *m.picture;
        const ColourSpread s = SpreadOf(p.colours, table);
        std::string colours;
        for (int c : p.colours) colours += (colours.empty() ? "" : ",") + std::to_string(c);
        // A level of one colour keeps the dash, and its pair difference prints as 0.0.
        char pair[16] = "-";
        if (s.pairA) std::snprintf(pair, sizeof pair, "%d/%d", s.pairA, s.pairB);
        char line[200];
        std::snprintf(line, sizeof line, "%4d  %5d-%d  %-11s  %5s  %6.1f  %7d  %6.1f  %5d  %6.1f  %s\n",
                      (m.stage - 1) * LevelsPerStage + m.level, m.stage, m.level, colours.c_str(), pair,
                      s.pairDeltaE, s.nearBacking, s.backingDeltaE, s.nearHover, s.hoverDeltaE, p.name.c_str());
        report += line;
    }
    return report;
}

}  // namespace eg::levels

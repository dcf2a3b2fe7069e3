/*
 * Parses stage text files into pictures whose cells hold layer numbers, and maps those layers back
 * to colour numbers on request. ReadStage goes through a file line by line, with a pointer to the
 * picture being read and a flag for having entered its grid; these decide which kinds of line are
 * acceptable next. Once the file is read it checks that each declared colour is used. ReadStages
 * repeats this over numbered files and stops at the first failure.
 */
#include "tools/levels/pictures.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace eg::levels {

std::vector<int> Picture::ColourCells() const {
    std::vector<int> out(grid.cells.size(), 0);
    // Layers count from 1 and the colours vector from 0. With colours 3 and 12, a cell of layer 2
    // becomes 12 and background stays 0.
    for (size_t i = 0; i < out.size(); ++i) out[i] = grid.cells[i] ? colours[grid.cells[i] - 1] : 0;
    return out;
}

namespace {

// Stripping '\r' as well lets files with Windows line ends read the same as others.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The word must be followed by a space, a tab or the end of the line, so "scenery" is not taken
// for "scene". rest is written only on a match.
bool StartsWord(const std::string& line, const std::string& word, std::string& rest) {
    if (line.compare(0, word.size(), word) != 0) return false;
    if (line.size() > word.size() && line[word.size()] != ' ' && line[word.size()] != '\t') return false;
    rest = Trim(line.substr(word.size()));
    return true;
}

}  // namespace

bool ReadStage(const std::string& path, Stage& stage, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    stage = Stage{};
    Picture* open = nullptr;  // the picture whose grid is being read
    bool inGrid = false;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    // Closes the current picture, if there is one, and refuses it when no grid row was read. After
    // this a grid row is an error until a new picture and its colours come.
    auto finish = [&]() -> bool {
        if (!open) return true;
        if (open->grid.rows == 0) return fail("picture '" + open->name + "' has no grid");
        open = nullptr;
        inGrid = false;
        return true;
    };
    std::string raw;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        // Tested before the blank-line case, so a comment between grid rows does not end the grid.
        if (!line.empty() && line[0] == '%') continue;
        if (line.empty()) {
            // Blank lines before the first grid row are skipped without closing the picture.
            if (inGrid && !finish()) return false;
            continue;
        }
        std::string rest;
        if (StartsWord(line, "scene", rest)) {
            if (!stage.scene.empty()) return fail("a second scene");
            if (rest.empty()) return fail("scene without a name");
            stage.scene = rest;
        } else if (StartsWord(line, "picture", rest)) {
            if (!finish()) return false;
            if (rest.empty()) return fail("picture without a name");
            stage.pictures.push_back(Picture{});
            // Growing the vector may move its elements, so the pointer is taken anew after each
            // push_back.
            open = &stage.pictures.back();
            open->name = rest;
            open->line = lineNo;
        } else if (StartsWord(line, "colours", rest)) {
            if (!open || inGrid || !open->keys.empty()) return fail("colours belong right after a picture line");
            std::istringstream words(rest);
            std::string w;
            while (words >> w) {
                int number = 0;
                char tail = 0;
                // The extra %c catches trailing characters: "#=3" converts one item and passes,
                // "#=3x" converts two and "#=x" none, and both are refused.
                if (w.size() < 3 || w[1] != '=' || std::sscanf(w.c_str() + 2, "%d%c", &number, &tail) != 1 ||
                    number < 1)
                    return fail("colour key '" + w + "' is not <character>=<colour number>");
                if (w[0] == '.') return fail("'.' is the background");
                if (w[0] == '%') return fail("'%' starts a comment");
                for (char k : open->keys)
                    if (k == w[0]) return fail(std::string("key '") + w[0] + "' given twice");
                for (int c : open->colours)
                    if (c == number) return fail("colour " + std::to_string(number) + " given twice");
                open->keys.push_back(w[0]);
                open->colours.push_back(number);
            }
            if (open->keys.empty()) return fail("no colours");
            // The order of the keys sets the layers: "#=3 g=12" makes '#' layer 1 and 'g' layer 2.
            open->grid.layers = static_cast<int>(open->keys.size());
        } else {
            // Whatever matches no keyword is taken as a grid row.
            if (!open || open->keys.empty()) return fail("grid row outside a picture with colours");
            Grid& g = open->grid;
            // The first row fixes the width that all later rows must match, which keeps cells at
            // rows * cols as Grid::At expects.
            if (g.rows == 0) {
                g.cols = static_cast<int>(line.size());
            } else if (static_cast<int>(line.size()) != g.cols) {
                return fail("row of " + std::to_string(line.size()) + " cells in a grid " + std::to_string(g.cols) +
                            " wide");
            }
            for (char ch : line) {
                int layer = 0;
                if (ch != '.') {
                    for (size_t k = 0; k < open->keys.size() && !layer; ++k)
                        if (open->keys[k] == ch) layer = static_cast<int>(k) + 1;
                    // Layer 0 here means that no key matched, since '.' never enters this branch.
                    if (!layer) return fail(std::string("'") + ch + "' is not in the colour key");
                }
                g.cells.push_back(layer);
            }
            ++g.rows;
            inGrid = true;
        }
    }
    // The last grid may run to the end of the file with no blank line to close it.
    if (!finish()) return false;
    if (stage.scene.empty()) return fail("no scene");
    for (const Picture& p : stage.pictures) {
        std::vector<char> used(p.keys.size(), 0);
        for (int v : p.grid.cells)
            if (v) used[v - 1] = 1;
        for (size_t k = 0; k < used.size(); ++k)
            if (!used[k]) {
                // Points the message at the picture's own line instead of the last line read.
                lineNo = p.line;
                return fail("picture '" + p.name + "' never uses '" + std::string(1, p.keys[k]) + "'");
            }
    }
    return true;
}

// Stage s lands at index s - 1. When a file fails, the stages read before it remain in the vector.
bool ReadStages(const std::string& folder, int count, std::vector<Stage>& stages, std::string& error) {
    stages.clear();
    for (int s = 1; s <= count; ++s) {
        char name[32];
        // Numbers are padded to two digits, so stage 3 is read from "stage-03.txt".
        std::snprintf(name, sizeof name, "/stage-%02d.txt", s);
        Stage stage;
        if (!ReadStage(folder + name, stage, error)) return false;
        stages.push_back(std::move(stage));
    }
    return true;
}

}  // namespace eg::levels

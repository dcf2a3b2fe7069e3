#pragma once
// From proven pictures to the game's files: the checks every picture must pass, the design-form
// level file and the diary's picture table.
#include <string>
#include <vector>

#include "tools/levels/board_layout.h"
#include "tools/levels/level_colours.h"
#include "tools/levels/linesolver.h"
#include "tools/levels/pictures.h"

namespace eg::levels {

struct Level {
    const Picture* picture = nullptr;
    int stage = 0, level = 0;  // from 1
    BoardLayout layout;
    LineSolve proof;
};

// Proves the pictures of the stages, stage s + 1 level l + 1 being stages[s].pictures[l]: each keeps
// the level rules, line logic alone finishes it, and its board fits the play area. Returns one
// message per refused picture (naming it, and for a picture line logic cannot finish, whether it
// has more than one solution and which cells stay open); the proven levels go to levels, which
// point into stages.
std::vector<std::string> ProveLevels(const std::vector<Stage>& stages, int tableColours, std::vector<Level>& levels);

// Reads the colour table ("RGBS" with "i" colours "RGB1" to "RGB<i>", each "r, g, b"); on failure
// returns false with a message naming the file.
bool ReadColourTable(const std::string& path, std::vector<Rgb>& table, std::string& error);

// Refuses the levels whose colours a player could take for one another, for the board's backing or
// for the hover highlight (level_colours.h): one message per refused level, naming it, the colours
// and their difference.
std::vector<std::string> RefuseCloseColours(const std::vector<Level>& levels, const std::vector<Rgb>& table);

// The level's design-form ".ml" block file at path; false when it cannot be written.
bool WriteLevelFile(const Level& level, const std::string& path);

// The picture table: for each level in order, rows, columns and the colour numbers of the cells
// row by row, all as 32-bit little-endian integers.
std::string PictureTable(const std::vector<Level>& levels);

// One line per level for the build tree's difficulty table, after a commented header.
std::string DifficultyTable(const std::vector<Level>& levels);

// One line per level for the build tree's colour table: its closest two colours and its colours
// closest to the board's backing and to the hover highlight, with their CIEDE2000 differences,
// after a commented header.
std::string ColourSpreadTable(const std::vector<Level>& levels, const std::vector<Rgb>& table);

}  // namespace eg::levels

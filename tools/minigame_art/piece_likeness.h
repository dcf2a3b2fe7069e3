#pragma once
// Whether a player can tell the pieces of a picture-swap picture apart by eye. Each piece is
// looked at as the eye takes it in at a glance: an 8 × 8 grid of its mean colours (CIELAB) and of
// how much detail each cell holds (the spread of its lightness). Two pieces whose grids nearly
// agree can only be placed by trying both cells.
#include <array>
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"
#include "tools/levels/level_colours.h"

namespace eg::minigame_art {

struct PieceRect {
    int x = 0, y = 0, width = 0, height = 0;
    int row = 0, column = 0;  // the home cell, from 1
};

// The pieces the game cuts a picture of width × height into, row by row of home cells.
std::vector<PieceRect> SwapPieces(int width, int height);

inline constexpr int kLookCells = 8;

struct PieceLook {
    std::array<levels::Lab, kLookCells * kLookCells> colour;
    std::array<double, kLookCells * kLookCells> detail;  // standard deviation of L* in the cell
};

PieceLook LookOf(const Pixmap& picture, const PieceRect& piece);

// Per cell the CIEDE2000 difference of the colours plus the difference of the detail, averaged
// over the quarter of the cells where the two pieces differ most.
double PieceDifference(const PieceLook& x, const PieceLook& y);

// Below this two pieces are taken for one another: two patches of one plain sky, or of a sky
// that only a star or two tells apart, come closer; a cloud, a sail or a shoal of fish across a
// quarter of a piece sets it well above.
inline constexpr double MinPieceDifference = 12.0;

struct AlikePair {
    PieceRect first, second;
    double difference = 0;
};

// Every pair of pieces closer than MinPieceDifference, closest first.
std::vector<AlikePair> FindAlikePieces(const Pixmap& picture, const std::vector<PieceRect>& pieces);

// "(row R, column C) and (row R, column C): difference D" for the report of a failed check.
std::string Describe(const AlikePair& pair);

// The build's check of one picture file, cut as the game cuts it: "" when every piece stands apart,
// else a line for each pair too alike, or why the file cannot be read.
std::string CheckPicture(const std::string& path);

}  // namespace eg::minigame_art

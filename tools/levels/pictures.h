#pragma once
// The level pictures as drawn by hand: one text file per stage, named by the diary scene the stage's
// five pictures belong to.
//
//   scene Spring garden          the scene (once, first)
//   picture Tulip                a picture, then its colour key and its grid
//   colours #=3 g=12             grid character = colour number of the colour table, in layer order
//   ..#..                        grid rows, all of one width; '.' is background
//
// Lines starting with '%' are comments; a blank line ends a grid.
#include <string>
#include <vector>

#include "tools/levels/linesolver.h"

namespace eg::levels {

struct Picture {
    std::string name;
    std::vector<int> colours;  // colour number (from 1) of each layer, layer 1 first
    std::vector<char> keys;    // grid character of each layer
    Grid grid;
    int line = 0;              // where the picture starts in its file

    // The picture with colour numbers in place of layers (0 background), row by row.
    std::vector<int> ColourCells() const;
};

struct Stage {
    std::string scene;
    std::vector<Picture> pictures;
};

// Reads one stage file. On failure returns false with a message naming the line.
bool ReadStage(const std::string& path, Stage& stage, std::string& error);

// Reads the stage files "stage-01.txt" to "stage-<count>.txt" of a folder.
bool ReadStages(const std::string& folder, int count, std::vector<Stage>& stages, std::string& error);

}  // namespace eg::levels

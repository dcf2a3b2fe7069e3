#pragma once
// The puzzle's pictures. Until the engine's image assets can stand in here, a puzzle picture is a
// plain platform image, loaded at once; none (null) draws nothing and measures 0, so a missing
// file never stops the puzzle.
#include <string>

#include "platform/gfx.h"

namespace eg {

using PuzzleImage = Ref<Image>;

// Loads the file with the given image flags; none when it cannot be read.
PuzzleImage LoadPuzzleImage(const std::string& path, int flags);
void DrawPuzzleImage(const PuzzleImage& image, float x, float y);
void MidHandlePuzzleImage(const PuzzleImage& image);
int PuzzleImageWidth(const PuzzleImage& image);
int PuzzleImageHeight(const PuzzleImage& image);

}  // namespace eg

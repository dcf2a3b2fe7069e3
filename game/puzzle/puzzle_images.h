#pragma once
// The puzzle's pictures are the engine's image assets, cut from textures shared for the whole run.
// None (null) draws nothing and measures 0, so a missing file never stops the puzzle.
#include <string>

#include "engine/assets/image_functions.h"

namespace eg {

// Loads the file at once with the given image flags; none when it cannot be read.
Ref<TAppImage> LoadPuzzleImage(const std::string& path, int flags);

}  // namespace eg

#pragma once
// Where the editor keeps its curve libraries: the engine's editor folder set at start-up.
#include <string>

#include "engine/core/folders.h"

namespace eg {
inline std::string EditorLibraryPath(const char* fileName) { return AppEditorFolder + fileName; }
}  // namespace eg

#pragma once
// Where the editor keeps its curve libraries: the engine's editor folder set at start-up.
#include <string>

#include "engine/base/folders.h"
#include "engine/base/base_state.h"

namespace eg {
inline std::string EditorLibraryPath(const char* fileName) { return baseState.AppEditorFolder + fileName; }
// The same path, with the editor's folder made first: it exists only once something is saved there.
inline std::string EditorLibrarySavePath(const char* fileName) {
    EnsureAppEditorFolder();
    return EditorLibraryPath(fileName);
}
}  // namespace eg

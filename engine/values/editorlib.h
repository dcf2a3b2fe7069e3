#pragma once
// Where the editor keeps its curve libraries: the engine's editor folder set at start-up.
#include <string>

namespace eg {

extern std::string AppEditorFolder;

namespace valtext {
inline std::string EditorLibraryPath(const char* fileName) { return AppEditorFolder + fileName; }
}  // namespace valtext

}  // namespace eg

#include "game/puzzle/puzzle_images.h"

#include "platform/files/files.h"

namespace eg {

Ref<TAppImage> LoadPuzzleImage(const std::string& path, int flags) {
    // Asking first keeps a missing optional picture (a set that was never drawn) from reporting.
    if (FileType(path) != FILETYPE_FILE) return nullptr;
    return LoadAppImage(path, flags, 0, 1.0f, 1.0f);
}

}  // namespace eg

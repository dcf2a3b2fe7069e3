#include "game/puzzle/puzzle_images.h"

#include "platform/files.h"

namespace eg {

PuzzleImage LoadPuzzleImage(const std::string& path, int flags) {
    // Asking first keeps a missing optional picture (a set that was never drawn) from reporting.
    if (FileType(path) != FILETYPE_FILE) return nullptr;
    return LoadAppImage(path, flags, 0, 1.0f, 1.0f);
}

void DrawPuzzleImage(const PuzzleImage& image, float x, float y) { DrawAppImage(image, x, y); }
void MidHandlePuzzleImage(const PuzzleImage& image) { MidHandleAppImage(image); }
int PuzzleImageWidth(const PuzzleImage& image) { return AppImageWidth(image, 0); }
int PuzzleImageHeight(const PuzzleImage& image) { return AppImageHeight(image, 0); }

}  // namespace eg

#include "game/puzzle/puzzle_images.h"

#include "platform/files.h"

namespace eg {

PuzzleImage LoadPuzzleImage(const std::string& path, int flags) {
    // Asking first keeps a missing optional picture from printing the loader's error line.
    if (FileType(path) != FILETYPE_FILE) return nullptr;
    return LoadImage(path, flags);
}

void DrawPuzzleImage(const PuzzleImage& image, float x, float y) {
    if (image) DrawImage(image.get(), x, y);
}

void MidHandlePuzzleImage(const PuzzleImage& image) {
    if (image) MidHandleImage(image.get());
}

int PuzzleImageWidth(const PuzzleImage& image) { return ImageWidth(image.get()); }
int PuzzleImageHeight(const PuzzleImage& image) { return ImageHeight(image.get()); }

}  // namespace eg

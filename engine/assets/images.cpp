/*
 * Clears the texture-swap count, passes colours and the font choice to the drawing layer, and
 * checks at start-up for the class list.
 */
#include "engine/assets/images.h"

#include "engine/core/base/errors.h"
#include "engine/core/base/folders.h"
#include "engine/core/base/paths.h"
#include "platform/files.h"
#include "platform/gfx.h"

namespace eg {

int ImagesManager::Reset() {
    Swaps = 0;
    return 0;
}

int ImagesManager::mPrintSwaps() { return 0; }

int SetColorRGB(const Ref<TRGB>& colour) {
    if (colour) SetColor(colour->r, colour->g, colour->b);
    return 0;
}

int SetTextClass(const Ref<TTextClass>&) {
    SetImageFont(nullptr);
    return 0;
}

// A missing formats file is skipped without a message.
int AppInit_Formats() { return 0; }

// Checks only that the file is there and reads nothing from it. The result is 0 either way.
int AppInit_Classes() {
    std::string path = AppData + "Classes.txt";
    if (FileType(path) == FILETYPE_NONE) Error_FileNotFound(path, "");
    return 0;
}

}  // namespace eg

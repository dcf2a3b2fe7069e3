/*
 * Picks the resource folder by testing for directories, first relative to the working folder, then
 * relative to the program's own.
 */
#include "game/shell/data_location.h"

#include <filesystem>

#include "platform/files/files.h"
#include "platform/os/system.h"

#ifndef EG_INSTALLED_DATA_DIR
#define EG_INSTALLED_DATA_DIR "../share/ember-glass-puzzles"
#endif

namespace eg {

std::string GameDataFolder() {
    const std::string local = "DataFolder";
    if (FileType(local) == FILETYPE_DIR) return local;
    // With ec passed in, a failed path lookup falls through to the local name instead of throwing.
    std::error_code ec;
    std::filesystem::path installed =
        std::filesystem::weakly_canonical(std::filesystem::path(AppDir()) / EG_INSTALLED_DATA_DIR, ec);
    if (!ec && FileType(installed.string()) == FILETYPE_DIR) return installed.string();
    return local;
}

}  // namespace eg

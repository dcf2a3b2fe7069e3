/*
 * Moves the player's settings between servicesState and a block tree. CreateLoad fills the globals
 * from the first readable source, and CreateSave builds a tree from them without writing it. Both
 * run SoundSafetyCheck, so volumes outside 0 to 1 neither enter from a file nor leave in a saved
 * tree.
 */
#include "engine/services/settings.h"

#include <climits>
#include <cmath>

#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/savedfile.h"
#include "platform/files/files.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

float SafeVolume(float v) {
    if (v > 1.0f) v = 1.0f;
    // Not-a-number fails every comparison, so it needs its own test to be caught.
    if (v < 0.0f || std::isnan(v)) v = 0.0f;
    return v;
}

// Truncation toward zero, saturating where the number does not fit.
int TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    // As a float this limit is 2147483648, one past INT_MAX, so ">=" catches every value that is
    // too large. The tests come before the cast because casting a float that does not fit is
    // undefined.
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

int Settings::SoundSafetyCheck() {
    servicesState.SoundVolume = SafeVolume(servicesState.SoundVolume);
    servicesState.MusicVolume = SafeVolume(servicesState.MusicVolume);
    servicesState.AmbientVolume = SafeVolume(servicesState.AmbientVolume);
    return 0;
}

Ref<TBlockFile> Settings::CreateSave() {
    // Corrects the globals themselves, not just the saved copy.
    SoundSafetyCheck();
    Ref<TBlockFile> root = CreateBlockFile(baseState.AppFolder + "Settings.txt");
    AddFloatToBlock(root, "SoundVolume", servicesState.SoundVolume, 0);
    AddFloatToBlock(root, "MusicVolume", servicesState.MusicVolume, 0);
    AddFloatToBlock(root, "AmbientVolume", servicesState.AmbientVolume, 0);
    AddIntToBlock(root, "FullScreen", servicesState.FullScreen, 0);
    AddIntToBlock(root, "MusicOn", servicesState.MusicOn, 0);
    AddIntToBlock(root, "SoundOn", servicesState.SoundOn, 0);
    AddIntToBlock(root, "Stretched", servicesState.Stretched, 0);
    AddIntToBlock(root, "CustomCursor", servicesState.CustomCursor, 0);
    return root;
}

// Tries the saved file, then a plain parse of the same file if it was found damaged, then the
// shipped defaults. With none of them, the globals keep their present values and the caller gets
// null.
Ref<TBlockFile> Settings::CreateLoad() {
    std::string userFile = baseState.AppFolder + "Settings.txt";
    std::string shipped = baseState.AppData + "SettingsMac.ini";
    SavedRead read = SavedRead::Missing;
    Ref<TBlockFile> tree = LoadSavedBlockFile(userFile, &read);
    // With no whole copy left, the choices the file still holds are better than none.
    if (!tree && read == SavedRead::Unreadable && FileType(userFile) == FILETYPE_FILE) tree = LoadBlockFile(userFile);
    if (!tree && FileType(shipped) == FILETYPE_FILE) tree = LoadBlockFile(shipped);
    if (!tree) {
        Warning_FileNotFound(shipped, "");
        return nullptr;
    }
    // A missing key reads as 0, not as its default.
    servicesState.SoundVolume = GetBFNumber(tree, "SoundVolume", 0);
    servicesState.MusicVolume = GetBFNumber(tree, "MusicVolume", 0);
    servicesState.AmbientVolume = GetBFNumber(tree, "AmbientVolume", 0);
    // Runs right after the volumes are read, since a file can hold any number.
    SoundSafetyCheck();
    servicesState.FullScreen = TruncateToInt(GetBFNumber(tree, "Fullscreen", 0));
    servicesState.MusicOn = TruncateToInt(GetBFNumber(tree, "MusicOn", 0));
    servicesState.SoundOn = TruncateToInt(GetBFNumber(tree, "SoundOn", 0));
    servicesState.CustomCursor = TruncateToInt(GetBFNumber(tree, "CustomCursor", 0));
    servicesState.Stretched = TruncateToInt(GetBFNumber(tree, "Stretched", 0));
    return tree;
}

// Any non-zero value counts as on and becomes 0.
int AppSwitchMusic() {
    servicesState.MusicOn = servicesState.MusicOn == 0 ? 1 : 0;
    return 0;
}

int AppSwitchSound() {
    servicesState.SoundOn = servicesState.SoundOn == 0 ? 1 : 0;
    return 0;
}

int AppInit_Settings() {
    // The result is not needed: without a file the program starts with the values servicesState
    // already has.
    Settings::CreateLoad();
    return 0;
}

}  // namespace eg

#pragma once
// The player's settings that outlive a run: volumes, full screen, stretched display, the engine's
// cursor, music and sound on. Read from "Settings.txt" in AppFolder, else "SettingsMac.ini" in AppData.
#include "engine/services/services_state.h"
#include "core/object.h"

namespace eg {

class TBlockFile;

class Settings : public Object {
public:
    // The tree to save (root named AppFolder + "Settings.txt"); nothing is written.
    static Ref<TBlockFile> CreateSave();
    // Reads the settings file into the globals; the tree read, or null when there is no file.
    static Ref<TBlockFile> CreateLoad();
    // Clamps the three volumes into 0..1 (not-a-number becomes 0).
    static int SoundSafetyCheck();
};

int AppSwitchMusic();
int AppSwitchSound();
int AppInit_Settings();

}  // namespace eg

#pragma once
// The player's settings that outlive a run: volumes, full screen, stretched display, the engine's
// cursor, music and sound on. Read from "Settings.txt" in AppFolder, else "SettingsMac.ini" in AppData.
#include "platform/object.h"

namespace eg {

class TBlockFile;

class Settings : public Object {
public:
    static inline float SoundVolume = 0.5f;
    static inline float MusicVolume = 0.5f;
    static inline float AmbientVolume = 0.5f;
    static inline int FullScreen = 0;
    static inline int Stretched = 0;
    static inline int CustomCursor = 0;
    static inline int MusicOn = 1;
    static inline int SoundOn = 1;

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

#pragma once
// The frame library's one state record: the cheat switch, the level music started last, the
// message box and the screens and pop-ups the entry made, by name. Reset() gives the start values.
#include <map>
#include <string>

#include "core/object.h"

namespace eg {

class TAppScreen;
class TInfoPopUp;

struct FrameState {
    // The file type of "Cheats.txt" in the working folder (0 none, 1 file, 2 folder); readers test
    // it for non-zero only.
    int Cheats = 0;
    int CheatsMode = 0;
    struct GameSoundsState {
        // The level music (1 to 3) started last; the next one is always another.
        int LastMusic = 0;
    };
    GameSoundsState GameSounds;
    // The single message pop-up.
    Ref<TInfoPopUp> InfoPopUp;
    // Every screen and pop-up the entry made, by the name the game knows it by ("TitleScreen",
    // "MainGame", "MapScreen"...), so that a library reaches a screen above it without its class.
    std::map<std::string, Ref<TAppScreen>> GameScreens;

    void Reset();
};

extern FrameState frameState;

// The screen or pop-up the entry made under that name; none when there is none.
Ref<TAppScreen> GameScreenNamed(const std::string& global);

}  // namespace eg

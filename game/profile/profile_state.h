#pragma once
// The profile library's one state record: what every screen of the game reads of the start-up (the
// cheat switch) and the names of the statistics counters. Reset() gives the start values.
#include <string>
#include <vector>

namespace eg {

struct ProfileState {
    // The file type of "Cheats.txt" in the working folder (0 none, 1 file, 2 folder); readers test
    // it for non-zero only.
    int Cheats = 0;
    int CheatsMode = 0;
    // The names of the first eight statistics counters of a profile.
    std::vector<std::string> ProfileVariables;
    // The level music started last (GameSounds).
    int LastMusic = 0;

    void Reset();
};

extern ProfileState profileState;

inline int& Cheats = profileState.Cheats;
inline int& CheatsMode = profileState.CheatsMode;
inline std::vector<std::string>& ProfileVariables = profileState.ProfileVariables;

// The start value of ProfileVariables, set once the game's classes are registered.
void SetProfileVariablesStartValue();

}  // namespace eg

/*
 * Holds the state record with its start values, and answers what is looked up in it by name.
 */
#include "game/profile/profile_state.h"

#include "engine/scene/screen.h"

namespace eg {

ProfileState profileState;

// Assigns into the existing object, so the references the header binds to its members, such as
// Cheats, stay valid.
void ProfileState::Reset() { *this = ProfileState(); }

Ref<TAppScreen> GameScreenNamed(const std::string& global) {
    auto it = profileState.GameScreens.find(global);
    return it == profileState.GameScreens.end() ? nullptr : it->second;
}

void SetProfileVariablesStartValue() {
    ProfileVariables = {"LevelsWith4or5Mistakes", "LevelsWithNoMistakes", "HintsUsed", "TilesUncovered",
                        "TilesDoted",             "MistakesDone",         "CashEarned", "Stars"};
}

}  // namespace eg

#include "game/player/profile_state.h"

#include "engine/scene/screen.h"

namespace eg {

ProfileState profileState;

void ProfileState::Reset() { *this = ProfileState(); }

void SetProfileVariablesStartValue() {
    ProfileVariables = {"LevelsWith4or5Mistakes", "LevelsWithNoMistakes", "HintsUsed", "TilesUncovered",
                        "TilesDoted",             "MistakesDone",         "CashEarned", "Stars"};
}

}  // namespace eg

/*
 * Holds the single state record, resets it by assigning a fresh one, and copies the counter names
 * from kStatistics in table order.
 */
#include "game/player/profile_state.h"

#include "core/state_records.h"

#include "engine/scene/screen.h"
#include "game/puzzle/statistics.h"

namespace eg {

ProfileState profileState;
EG_STATE_RECORD(profileState);

void ProfileState::Reset() { *this = ProfileState(); }

void SetProfileVariablesStartValue() {
    // Emptied first, so a second call does not list the names twice.
    profileState.ProfileVariables.clear();
    for (const StatisticRow& row : kStatistics) profileState.ProfileVariables.emplace_back(row.name);
}

}  // namespace eg

/*
 * Fills the puzzle's hook table with functions that look up the current player at each call, so a
 * change of player needs no new registration.
 */
#include "game/player/puzzle_hooks.h"

#include "game/frame/game_sounds.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/puzzle_state.h"
#include "platform/os/system.h"

namespace eg {

void RegisterProfilePuzzleHooks() {
    auto& h = puzzleState.hooks;
    h.HasProfile = [] { return profileState.Profile != nullptr; };
    h.ProfileMode = [] { return profileState.Profile ? profileState.Profile->Mode : 0; };
    h.ProfileTutorialLevel = [] { return profileState.Profile ? profileState.Profile->TutorialLevel : 0; };
    // Without a player, or with an index outside Stats, the count is dropped: with 8 counters,
    // index 8 already changes nothing.
    h.AddStat = [](int index, int n) {
        auto& profile = profileState.Profile;
        if (!profile || index < 0 || index >= int(profile->Stats.size())) return;
        int& stat = profile->Stats[size_t(index)];
        stat = SaturatingAdd(stat, n);
    };
    h.Tile_Ok = [] { GameSounds::Tile_Ok(); };
    h.Tile_Wrong = [] { GameSounds::Tile_Wrong(); };
}

}  // namespace eg

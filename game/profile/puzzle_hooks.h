#pragma once
// Answers the puzzle's questions about the player: whether there is one, its mode and tutorial
// level, its statistics, the right-mouse option and the tile sounds.
namespace eg {
void RegisterProfilePuzzleHooks();
}  // namespace eg

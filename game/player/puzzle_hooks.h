#pragma once
// Answers the puzzle's questions about the player: whether there is one, its mode and tutorial
// level, its statistics and the tile sounds. The right-mouse option is the menus' answer.
namespace eg {
void RegisterProfilePuzzleHooks();
}  // namespace eg

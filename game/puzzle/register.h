#pragma once
// Registers the puzzle's classes with the reflection registry; the game's start-up calls it.
namespace eg {
void RegisterPuzzleClasses();
}  // namespace eg

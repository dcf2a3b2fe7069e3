#pragma once
// Registers the play library's classes with the reflection registry; the game's start-up calls
// both, each at its place in the game's class order (the tutorial's classes come after the title's).
namespace eg {
// The play screen, its panels, displayers and effects.
void RegisterPlayClasses();
// The tutorial's classes.
void RegisterTutorialClasses();
}  // namespace eg

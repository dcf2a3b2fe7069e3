#pragma once
// The game's entry: starts the engine in its fixed order, registers the game's classes, creates
// every screen and pop-up once (in the order of the screen table, with the game-object prototypes
// added between them), installs the close function and the widget sounds, and hands over to the
// splash screen and the frame loop.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/screen.h"

namespace eg {

// One row of the screen table: the screen or pop-up it makes and the prototypes added before it.
struct ScreenRow {
    std::string global;  // the name the game knows the single instance by
    bool isPopUp = false;
    int number = 0;
    std::string name;
    std::string className;
    std::vector<std::string> prototypes;
    // Makes the single instance (and sets the global that names it).
    std::function<Ref<TAppScreen>()> create;
};

// The 12 screens and 21 pop-ups in the order they are created.
const std::vector<ScreenRow>& ScreenTable();

// What the entry did, step by step ("prototype TBackground", "screen LoadingScreen",
// "popup EnterName"); none in the program, a recorder in tests.
using EntryRecorder = std::function<void(const std::string& step)>;

// Step 2: every class of the game, in the game's class order, with the class-level start values.
void RegisterGameClasses();
// Step 3: the screens and pop-ups of the table with their prototypes.
void CreateGameScreens(const EntryRecorder& record = nullptr);
// Step 4: the engine switches the game wants, the cheat switch, the random seed.
void SetGameSwitches();

// The close function: saves what the run has read of profiles and options, then ends at once.
int FinishApp();
// Run by the loading screen once every screen is set up, before the title takes over.
int RunAfterLoading();
// Reads the players' profiles when the loading is done (the profiles come with their own screens).
int LoadProfilesAfterLoading();

// The whole entry; does not return.
[[noreturn]] void GameMain();

}  // namespace eg

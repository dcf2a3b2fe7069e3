#pragma once
// The mini-games library's one state record: the game screens (each game's create function
// fills its own), the frame's pop-ups, the prices and the back target. Reset() gives the start values.
#include <array>
#include <vector>

#include "game/frame/mini_game_catalog.h"
#include "game/player/profile.h"
#include "core/object.h"

namespace eg {

class TAppScreen;
class TGameObject;
class TMiniGameBase;
class TMiniGames;
class TMiniTutorialPopUp;
class TPickMiniGames;
class TPayForMiniGame;
class TLockedBonusGamePopUp;
class TUnlockMiniGamePopUp;
class TMiniSummary;
class TMiniLose;

struct MiniGamesState {
    // The game screens, one a catalog row and named by its global; none until a game's create
    // function has run (the entry's placeholder screen of that name stands in then, see
    // MiniGameScreenAt).
    Ref<TMiniGameBase> MiniBattleShips;
    Ref<TMiniGameBase> MiniSuperKulki;
    Ref<TMiniGameBase> MiniPuzzles;
    Ref<TMiniGameBase> MiniTetris;
    Ref<TMiniGameBase> MiniWordSearch;
    Ref<TMiniGameBase> MiniMineSweeper;

    Ref<TMiniTutorialPopUp> MiniTutorialPopUp;
    Ref<TMiniGames> MiniGames;
    Ref<TPickMiniGames> PickMiniGames;
    Ref<TPayForMiniGame> PayForMiniGame;
    Ref<TLockedBonusGamePopUp> LockedBonusGame;
    Ref<TUnlockMiniGamePopUp> UnlockMiniGamePopUp;
    Ref<TMiniSummary> MiniSummary;
    Ref<TMiniLose> MiniLose;

    // The gold price of each game, set from "GlobalVariables.ini" (the rows' price keys) once the
    // chooser has registered them; a price the file does not set stays 0.
    std::array<int, kMiniGamesCount> UnlockPrice{};
    // Where a game returns to when the player leaves it; none means the title screen. The map and
    // the after-level offer set it, the chooser clears it, leaving a game uses it once.
    Ref<TAppScreen> BackTo;

    void Reset();
};

extern MiniGamesState miniGamesState;

// The entry's names of the game screens by index ("MiniBattleShips", ...); "" for a wrong index.
const char* MiniGameGlobalName(int index);
// The game's global by index (a reference to the record's slot); a wrong index is reported as an
// error and answered with a spare slot that holds nothing.
Ref<TMiniGameBase>& MiniGameGlobal(int index);
// The screen a game of that index is played on: its global, else the entry's screen of that name
// (a placeholder while the game is not written); none for a wrong index.
Ref<TAppScreen> MiniGameScreenAt(int index);
// The index of a game screen, by its global (then by its class name); -1 for any other screen.
int MiniGameIndexOf(const TAppScreen* screen);
// The price of a game; 0 for a wrong index.
int MiniGamePrice(int index);
// Every picture of a pop-up's per-game array hidden but that of game index.
void ShowOnlyGame(std::vector<Ref<TGameObject>>& pictures, int index);

}  // namespace eg

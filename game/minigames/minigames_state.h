#pragma once
// The mini-games library's one state record: the six game screens (each game's create function
// fills its own), the frame's pop-ups, the prices and the back target. Reset() gives the start values.
#include <array>
#include <vector>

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

// The mini-game index: 0 battleships, 1 marbles, 2 picture puzzle, 3 falling blocks, 4 word search,
// 5 mine field. The chooser, the prices, the help pages, the won pop-up and the profile's per-game
// arrays all count games this way.
inline constexpr int kMiniBattleShips = 0;
inline constexpr int kMiniSuperKulki = 1;
inline constexpr int kMiniPuzzles = 2;
inline constexpr int kMiniTetris = 3;
inline constexpr int kMiniWordSearch = 4;
inline constexpr int kMiniMineSweeper = 5;

struct MiniGamesState {
    // The six game screens; none until a game's create function has run (the entry's placeholder
    // screen of that name stands in then, see MiniGameScreenAt).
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

    // The gold price of each game, set from "GlobalVariables.ini" ("UnlockGame_0".."UnlockGame_5")
    // once the chooser has registered them; a price the file does not set stays 0.
    std::array<int, kMiniGamesCount> UnlockPrice{};
    // Where a game returns to when the player leaves it; none means the title screen. The map and
    // the after-level offer set it, the chooser clears it, leaving a game uses it once.
    Ref<TAppScreen> BackTo;

    void Reset();
};

extern MiniGamesState miniGamesState;

inline Ref<TMiniGameBase>& MiniBattleShips = miniGamesState.MiniBattleShips;
inline Ref<TMiniGameBase>& MiniSuperKulki = miniGamesState.MiniSuperKulki;
inline Ref<TMiniGameBase>& MiniPuzzles = miniGamesState.MiniPuzzles;
inline Ref<TMiniGameBase>& MiniTetris = miniGamesState.MiniTetris;
inline Ref<TMiniGameBase>& MiniWordSearch = miniGamesState.MiniWordSearch;
inline Ref<TMiniGameBase>& MiniMineSweeper = miniGamesState.MiniMineSweeper;
inline Ref<TMiniTutorialPopUp>& MiniTutorialPopUp = miniGamesState.MiniTutorialPopUp;
inline Ref<TMiniGames>& MiniGames = miniGamesState.MiniGames;
inline Ref<TPickMiniGames>& PickMiniGames = miniGamesState.PickMiniGames;
inline Ref<TPayForMiniGame>& PayForMiniGame = miniGamesState.PayForMiniGame;
inline Ref<TLockedBonusGamePopUp>& LockedBonusGame = miniGamesState.LockedBonusGame;
inline Ref<TUnlockMiniGamePopUp>& UnlockMiniGamePopUp = miniGamesState.UnlockMiniGamePopUp;
inline Ref<TMiniSummary>& MiniSummary = miniGamesState.MiniSummary;
inline Ref<TMiniLose>& MiniLose = miniGamesState.MiniLose;

// The entry's names of the game screens by index ("MiniBattleShips", ...).
const char* MiniGameGlobalName(int index);
// The game's global by index (a reference to the record's slot); index must be 0..5.
Ref<TMiniGameBase>& MiniGameGlobal(int index);
// The screen a game of that index is played on: its global, else the entry's screen of that name
// (a placeholder while the game is not written); none for an index outside 0..5.
Ref<TAppScreen> MiniGameScreenAt(int index);
// The index of a game screen, by its global (then by its class name); -1 for any other screen.
int MiniGameIndexOf(const TAppScreen* screen);
// The price of a game; 0 for an index outside 0..5.
int MiniGamePrice(int index);
// Every picture of a pop-up's per-game array hidden but that of game index.
void ShowOnlyGame(std::vector<Ref<TGameObject>>& pictures, int index);

}  // namespace eg

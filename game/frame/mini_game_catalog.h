#pragma once
// The mini-games, one row a game. The row's position is the game's index, which the save files
// count by (the profile's per-game arrays), so a row is only ever added at the end. Everything that
// knows the games by index, name, class, screen, picture, help page or price reads it here.
#include <array>

namespace eg {

// What a won game pays: a fixed amount, or perCount gold for every one of the game object's
// counter (a reflected field of the game's "Game" object).
struct MiniGameRewardRule {
    int fixed;
    const char* counter;
    int perCount;
};

struct MiniGameRow {
    const char* global;          // the global and the entry's screen name ("MiniSuperKulki")
    const char* className;       // the screen class ("TMiniSuperKulki")
    int screenId;                // the entry's screen number
    const char* folder;          // the screen's folder and file name ("Mini_Balls")
    const char* summaryPicture;  // its picture in the won pop-up's "Minis"
    const char* helpPage;        // its page in the help pop-up
    const char* priceKey;        // its price in "GlobalVariables.ini"
    int mapPrice;                // the map's price while the chooser has not registered the file's
    MiniGameRewardRule reward;
    int noRewardLine;  // the won pop-up's heading line when nothing was earned; 0: the usual one
};

inline constexpr std::array<MiniGameRow, 6> kMiniGameCatalog = {{
    {"MiniBattleShips", "TBattleShips", 201, "Mini_BattleShips", "Battleships", "Battleships", "UnlockGame_0", 300,
     {250, nullptr, 0}, 0},
    {"MiniSuperKulki", "TMiniSuperKulki", 202, "Mini_Balls", "Balls", "Marbles", "UnlockGame_1", 400,
     {0, "Matched", 1}, 7},
    {"MiniPuzzles", "TMiniPuzzles", 205, "Mini_Puzzles", "Puzzles", "Puzzles", "UnlockGame_2", 500,
     {200, nullptr, 0}, 0},
    {"MiniTetris", "TMiniTetris", 203, "Mini_Blocks", "Tetris", "Blocks", "UnlockGame_3", 600,
     {0, "LinesRemoved", 2}, 6},
    {"MiniWordSearch", "TMiniWordSearch", 204, "Mini_WordSearch", "WordSearch", "WordSearch", "UnlockGame_4", 700,
     {300, nullptr, 0}, 0},
    {"MiniMineSweeper", "TMiniMineSweeper", 205, "Mini_Mines", "Minesweeper", "Minesweeper", "UnlockGame_5", 800,
     {500, nullptr, 0}, 0},
}};

inline constexpr int kMiniGamesCount = int(kMiniGameCatalog.size());

// The indexes by name, for the code that means one game.
inline constexpr int kMiniBattleShips = 0;
inline constexpr int kMiniSuperKulki = 1;
inline constexpr int kMiniPuzzles = 2;
inline constexpr int kMiniTetris = 3;
inline constexpr int kMiniWordSearch = 4;
inline constexpr int kMiniMineSweeper = 5;

inline constexpr bool IsMiniGameIndex(int index) { return index >= 0 && index < kMiniGamesCount; }

// The row of game index; a wrong index is reported as an error and answered with an empty row
// (no names, no price, no reward).
const MiniGameRow& MiniGameAt(int index);

}  // namespace eg

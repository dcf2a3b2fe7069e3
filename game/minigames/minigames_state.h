#pragma once
// The mini-games library's one state record: the game screens (each game's create function
// fills its own), the frame's pop-ups, the prices and the back target. Reset() gives the start values.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/list.h"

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
class TBattleShips_PutShips;
class TMiniPickPuzzles;
class TAppImage;
class TTextClass;
class TTBPrefab;
class TTetrisGame;
class TKulkiField;
class TSuperKulkiGame;
class TWSWord;
class TWordSearchGame;

// A class whose shared state is a field here is named with eg:: inside the record, where its bare
// name is that field.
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
    Ref<eg::TPickMiniGames> PickMiniGames;
    Ref<TPayForMiniGame> PayForMiniGame;
    Ref<TLockedBonusGamePopUp> LockedBonusGame;
    Ref<TUnlockMiniGamePopUp> UnlockMiniGamePopUp;
    Ref<TMiniSummary> MiniSummary;
    Ref<TMiniLose> MiniLose;
    // The placement pop-up and the picture-swap game's picture chooser the entry made, or none.
    Ref<TBattleShips_PutShips> PutShipsWindow;
    Ref<TMiniPickPuzzles> MiniPuzzlesPick;

    // What the chooser and the games' boards share, by class. Their hooks are set when a game's
    // screen is made.
    struct TPickMiniGamesState {
        // The gold price of each game, set from "GlobalVariables.ini" (the rows' price keys) once
        // the chooser has registered them; a price the file does not set stays 0.
        std::array<int, kMiniGamesCount> UnlockPrice{};
        // Where a game returns to when the player leaves it; none means the title screen. The map
        // and the after-level offer set it, the chooser clears it, leaving a game uses it once.
        Ref<TAppScreen> BackTo;
        // Element 0 "MiniGamesCantAfford", element 1 "MiniGameText_Normal".
        std::array<Ref<TTextClass>, 2> ClassAfford{};
    };
    TPickMiniGamesState TPickMiniGames;
    struct TBattleShipGameState {
        // The mark over the hovered cell of the computer's grid, handle at the top left.
        Ref<TAppImage> HoverImage;
    };
    TBattleShipGameState TBattleShipGame;
    struct TBSFieldState {
        // The miss marker, handle at its centre.
        Ref<TAppImage> PointImage;
    };
    TBSFieldState TBSField;
    struct TBSPlayFieldState {
        // The grid's background, handle at the top left.
        Ref<TAppImage> FieldImage;
    };
    TBSPlayFieldState TBSPlayField;
    struct TBSShipState {
        // One ship cell and the hit marker, both with their handle at the centre.
        Ref<TAppImage> PartImage;
        Ref<TAppImage> HitImage;
    };
    TBSShipState TBSShip;
    struct TBSCannonballState {
        // The ball and the splash, handles at their centres.
        Ref<TAppImage> Image;
        Ref<TAppImage> Hole;
    };
    TBSCannonballState TBSCannonball;
    struct TTetrisBlockState {
        std::vector<Ref<TTBPrefab>> BlockArrays;
    };
    TTetrisBlockState TTetrisBlock;
    struct TTetrisTileState {
        // The grey glass cell of every tile and piece, centred, tinted by colour id.
        Ref<TAppImage> Image;
    };
    TTetrisTileState TTetrisTile;
    struct TTetrisGameState {
        Ref<TAppImage> BackImg;
        // How the game ends (the screen's Lose); without one the board only stops.
        std::function<void(eg::TTetrisGame&)> OnLose;
        // The board of the latest game, for the preview.
        std::weak_ptr<eg::TTetrisGame> Current;
    };
    TTetrisGameState TTetrisGame;
    struct TMSTileState {
        std::array<Ref<TAppImage>, 2> Img;
        std::array<Ref<TAppImage>, 8> NumberImg;
        Ref<TAppImage> Mine, Flag;
    };
    TMSTileState TMSTile;
    struct TWSCharState {
        Ref<TTextClass> NormalClass, HoverClass, ClickedClass;
    };
    TWSCharState TWSChar;
    struct TWSWordState {
        Ref<TTextClass> ListClass;
    };
    TWSWordState TWSWord;
    struct TWordSearchGameState {
        std::vector<Ref<eg::TWSWord>> AllWordsList, TempWordsList;
    };
    TWordSearchGameState TWordSearchGame;
    struct TWordSearchListState {
        // Finds the screen's board on the first draw; the screen sets it.
        std::function<Ref<eg::TWordSearchGame>()> FindGame;
    };
    TWordSearchListState TWordSearchList;
    struct TKulkaState {
        // One image per colour, centred, filled by the marbles screen.
        std::array<Ref<TAppImage>, 5> Image{};
    };
    TKulkaState TKulka;
    struct TSuperKulkiGameState {
        TList<Ref<TKulkiField>> AStarList;
        int AStarFound = 0;
        // How the game ends (the won pop-up); the marbles screen sets it.
        std::function<void(eg::TSuperKulkiGame&)> OnLose;
        // The board of the latest game, for the preview of its next marbles.
        std::weak_ptr<eg::TSuperKulkiGame> Current;
    };
    TSuperKulkiGameState TSuperKulkiGame;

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

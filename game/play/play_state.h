#pragma once
// The play library's one state record: the play screen the entry made, which the panels, the
// displayers and the effects placed in its screen file read, the level-end pop-ups and what the
// play screen's parts share. Reset() gives the start values.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/object.h"
#include "game/frame/info_popup.h"
#include "game/frame/mini_game_catalog.h"
#include "game/puzzle/mosaics_settings.h"

namespace eg {

class TMainGame;
class TAppImage;
class TTileFantom;
class TTutorialTip;
class TSummary;
class TLoseLevel;
class TTextClass;
class Image;

// What the offer needs of the mini-games, which stand above this library; the mini-games fill it in.
// A game whose screen name is "" (or names no screen of the entry) is never offered, so with
// nothing filled in there is no offer at all.
struct MiniGameOffer {
    // The entry's name of each game's screen, by mini-game index.
    std::array<std::string, kMiniGamesCount> GameScreens{};
    // The gold price of a game.
    std::function<int(int index)> Price;
    // Opens the unlock pop-up on that game with its two answers (OK runs yes, Cancel no).
    std::function<void(int index, PopUpCallback yes, PopUpCallback no)> ShowUnlock;
    // The screen a mini-game's menu leads back to.
    std::function<void(const Ref<TAppScreen>& backTo)> SetBackTo;
};


// A class whose shared state is a field here is named with eg:: inside the record, where its bare
// name is that field.
struct PlayState {
    // The play screen; none until CreateMainGame has run.
    Ref<eg::TMainGame> MainGame;

    // Every tile ghost, in the order made; empty at start. A blow-away ghost stands in it twice, so
    // the drawing pass moves it twice per frame.
    std::vector<Ref<TTileFantom>> TIleFantoms;
    // Every lesson, in the order the panel tries them; filled once by SetupTutorial.
    std::vector<Ref<TTutorialTip>> TutorialTips;

    // The newsletter offer stands above the play screen and sets these at start: the check runs
    // first in every update of the play screen, and the reward hook receives the screen's reward
    // for a sign-up when the screen is set up. Empty: no offer.
    std::function<void()> NewsletterCheck;
    std::function<void(std::function<int()>)> NewsletterReward;

    // The level-end pop-ups and the mini-game offer of the summary.
    Ref<eg::TSummary> Summary;
    Ref<TLoseLevel> LoseLevel;
    MiniGameOffer Offer;

    // What the play screen's parts share, by class.
    struct TMainGameState {
        // Read by the program entry's variables ("StarTime3", "StarTime2", "StarTime1").
        std::array<int, 3> StarTime{240, 240, 240};
    };
    TMainGameState TMainGame;
    struct TCashCaptionState {
        // The coin's frames, loaded by Setup; empty at start.
        std::vector<Ref<TAppImage>> CoinImage;
    };
    TCashCaptionState TCashCaption;
    struct TTutorialDisplayerState {
        // The tip text styles, largest first; the first in which the text fits the bar is used.
        std::array<Ref<TTextClass>, 5> Classes{};
    };
    TTutorialDisplayerState TTutorialDisplayer;
    struct TSummaryLevelState {
        // A flat one-pixel square, scaled to a cell; none when its picture is missing (a rectangle then).
        Ref<Image> SinglePix;
    };
    TSummaryLevelState TSummaryLevel;
    struct TTutorialArrowState {
        // The picture every arrow draws, handle at its centre; loaded by SetupTutorial.
        Ref<TAppImage> Image;
    };
    TTutorialArrowState TTutorialArrow;
    struct TSummaryState {
        // The mini-game of the last offer.
        int CurrentBonusGameIndex = 0;
    };
    TSummaryState TSummary;
    struct TDisplayer_TilesState {
        // [0][k] the hand icon, [1][k] the hammer icon, for tile size index k.
        std::array<std::array<Ref<TAppImage>, MaxMosaicsTileSizes>, 2> Icon{};
    };
    TDisplayer_TilesState TDisplayer_Tiles;

    void Reset();
};

extern PlayState playState;

// The play screen, or null before it is made.
inline TMainGame* MainGame() { return playState.MainGame.get(); }

}  // namespace eg

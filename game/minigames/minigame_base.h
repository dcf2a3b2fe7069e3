#pragma once
// The base of the six mini-game screens: the Menu, Replay and Help buttons, the play clock and the
// one-time tutorial question. A game screen derives from TMiniGameBase and:
//  1. ends its OnSetup with OnSetupGameBase();
//  2. calls PrepareTime() when a new game starts (most games in OnPrepare);
//  3. calls UpdateTime() in OnUpdate (and shows GetTimeString() when it has a time label);
//  4. in Interface, after its own buttons, hands the clicked widget to AnswerGameButtons with its
//     own GoMenu and GoReplay (class-level functions that call MiniGameGoMenu() and
//     MiniGameGoReplay(its global));
//  5. asks AskTutorialOnce() where its rules say;
//  6. won: MiniSummary->SetMiniGame(itself, its catalog row's summary picture) then ShowPop(MiniSummary);
//     lost: MiniLose->Source = itself then ShowPop(MiniLose).
#include <string>

#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"
#include "game/frame/info_popup.h"

namespace eg {

class TUIObject;

class TMiniGameBase : public TGameScreen {
public:
    Ref<TUILightButton> ButtonMenu;
    Ref<TUILightButton> ButtonReplay;
    Ref<TUILightButton> ButtonHelp;
    int Seconds = 0;
    int Minutes = 0;
    int Hours = 0;
    // The application-clock time (ms) after which the next second is counted.
    int NextSecond = 0;

    const ClassInfo* GetClass() const override;

    // Binds "Menu", "Replay" and "Help".
    virtual int OnSetupGameBase();
    // hh:mm:ss, two digits each at least (00:00:09; 100 hours print all their digits).
    virtual std::string GetTimeString();
    // At most one second a frame: a stall counts as one second, late frames are not made up.
    virtual int UpdateTime();
    virtual int PrepareTime();
    // Run by the won pop-up before a replay; nothing here.
    virtual int Restart() { return 0; }
    // The help pop-up at this game's page.
    virtual int GoHelp();
    // The OK answer of the tutorial question: the help of the current screen, when it is a game.
    static int YesShowTutorial();

    // Step 4 of the contract: Menu and Replay ask first ("SureToLeave", "SureToReplay") and run
    // goMenu or goReplay on OK; Help opens the help. 1 when the widget was one of the three.
    int AnswerGameButtons(const Ref<TUIObject>& clicked, PopUpCallback goMenu, PopUpCallback goReplay);
    // Step 5: the first time the current profile plays the game of that index, asks "WantTutorial"
    // (the profile's flag is set before the answer). 1 when it asked.
    int AskTutorialOnce(int index);
};

// Leaves a game: to the back target, which is then cleared, or to the title screen without one.
int MiniGameGoMenu();
// Plays the game again: the screen is entered anew, which starts a new game; the back target stays.
int MiniGameGoReplay(const Ref<TAppScreen>& game);

// The pop-up "MiniGames" (102): loaded at start-up, never shown.
class TMiniGames : public TPopUp {
public:
    const ClassInfo* GetClass() const override;
};

Ref<TMiniGames> CreateMiniGames();

// TMiniGames and TMiniGameBase.
void RegisterMiniGameBaseClasses();

}  // namespace eg

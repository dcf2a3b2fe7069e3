#pragma once
// The continue pop-up, opened over the title when the player has a game to go back to: continue
// it, or start a new one after a question.
#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"
#include "game/menus/menus_state.h"

namespace eg {

class TContinueGame : public TPopUp {
public:
    Ref<TUILightButton> ButtonContinue;
    Ref<TUILightButton> ButtonStartNew;
    Ref<TUILightButton> ButtonMenu;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnInterface() override;
    virtual int GoContinue();
    virtual int GoStartNew();
    // The confirmed new game: this pop-up gives way to the game-mode pop-up. A plain function, so
    // that the question can run it.
    static int CStartNewGame();
};

Ref<TContinueGame> CreateContinueGame();

void RegisterContinueGameClass();

}  // namespace eg

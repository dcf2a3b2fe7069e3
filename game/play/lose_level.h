#pragma once
// The level-lost pop-up ("Lose"): a lost attempt books nothing; the player plays the level again or
// goes to the title screen, and either way the play screen holds a fresh copy of the level.
#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"

namespace eg {

class TLoseLevel : public TPopUp {
public:
    Ref<TUILightButton> ButtonRestart;
    Ref<TUILightButton> ButtonMainMenu;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnInterface() override;
};

// The pop-up, as pop-up 113 "Lose"; kept in playState.LoseLevel.
Ref<TLoseLevel> CreateLoseLevel();

void RegisterLoseLevelClass();

}  // namespace eg

#pragma once
// The game-mode pop-up: a new game starts here, in easy or hard mode. It offers no way back: it is
// reached only when the player means to start a game.
#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"
#include "game/menus/menus_state.h"

namespace eg {

class TPickGameMode : public TPopUp {
public:
    Ref<TUILightButton> ModeEasy;
    Ref<TUILightButton> ModeHard;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnInterface() override;
};

Ref<TPickGameMode> CreatePickGameMode();

void RegisterPickGameModeClass();

}  // namespace eg

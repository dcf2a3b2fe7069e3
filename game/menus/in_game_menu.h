#pragma once
// The in-game menu, the pause menu of a running level: resume, restart the level, the options, the
// map or the title. It stays open under the options and under its own questions.
#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"
#include "game/menus/menus_state.h"

namespace eg {

class TInGameMenu : public TPopUp {
public:
    Ref<TUILightButton> ButtonResume;
    Ref<TUILightButton> ButtonRestart;
    Ref<TUILightButton> ButtonSettings;
    Ref<TUILightButton> ButtonMenu;
    Ref<TUILightButton> ButtonMap;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnInterface() override;
    // The confirmed answers to the menu's questions, plain functions for the message pop-up.
    static int GoMapFunc();
    static int RestartLevelFunction();

private:
    int GoMap();
};

Ref<TInGameMenu> CreateInGameMenu();

void RegisterInGameMenuClass();

}  // namespace eg

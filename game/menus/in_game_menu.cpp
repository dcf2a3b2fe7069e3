#include "game/menus/in_game_menu.h"

#include "engine/runtime/callbacks.h"
#include "engine/runtime/mainloop.h"
#include "game/frame/frame_state.h"
#include "game/frame/info_popup.h"
#include "game/player/profile.h"
#include "core/reflect.h"

namespace eg {

namespace {

// Lines of the pop-up's text file.
constexpr int kTxtRestartQuestion = 5;
constexpr int kTxtMapQuestion = 6;
constexpr int kTxtNoMapInTutorial = 7;

// The screens the menu leads to, reached by name through the entry's registry; a missing one changes
// nothing.
int ChangeToScreenNamed(const std::string& name) {
    if (auto screen = GameScreenNamed(name)) ChangeScreen(screen);
    return 0;
}

}  // namespace

const ClassInfo* TInGameMenu::GetClass() const { return FindClass("TInGameMenu"); }

int TInGameMenu::OnSetup() {
    ButtonResume = Cast<TUILightButton>(FindGameObject("ButtonContinue"));
    ButtonRestart = Cast<TUILightButton>(FindGameObject("ButtonRestart"));
    ButtonSettings = Cast<TUILightButton>(FindGameObject("ButtonSettings"));
    ButtonMenu = Cast<TUILightButton>(FindGameObject("ButtonMainMenu"));
    ButtonMap = Cast<TUILightButton>(FindGameObject("ButtonMap"));
    return 0;
}

// A change of screen (title, map, restart) hides the menu with the play screen's other pop-ups.
int TInGameMenu::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (clicked == ButtonResume) return HidePop(Self<TPopUp>());
    if (clicked == ButtonRestart) return ShowInfo(GetTxt(kTxtRestartQuestion), &RestartLevelFunction, EmptyFunction);
    if (clicked == ButtonSettings) return ShowPopNamed("Options");
    if (clicked == ButtonMap) return GoMap();
    if (clicked == ButtonMenu) return ChangeToScreenNamed("TitleScreen");
    return 0;
}

// The tutorial leads the player through its levels in order, so the map stays closed until it ends.
int TInGameMenu::GoMap() {
    if (profileState.Profile && profileState.Profile->TutorialLevel != 0) return ShowInfo(GetTxt(kTxtNoMapInTutorial), EmptyFunction, nullptr);
    return ShowInfo(GetTxt(kTxtMapQuestion), &GoMapFunc, EmptyFunction);
}

int TInGameMenu::GoMapFunc() { return ChangeToScreenNamed("MapScreen"); }

int TInGameMenu::RestartLevelFunction() { return profileState.Profile ? profileState.Profile->FLOW_RestartLevel() : 0; }

Ref<TInGameMenu> CreateInGameMenu() {
    auto p = New<TInGameMenu>();
    p->Init(123, "InGameMenu");
    return p;
}

void RegisterInGameMenuClass() {
    ClassInfo& c = RegisterClassOf<TInGameMenu>("TInGameMenu", "TPopUp");
    EG_FIELD(c, TInGameMenu, ButtonResume);
    EG_FIELD(c, TInGameMenu, ButtonRestart);
    EG_FIELD(c, TInGameMenu, ButtonSettings);
    EG_FIELD(c, TInGameMenu, ButtonMenu);
    EG_FIELD(c, TInGameMenu, ButtonMap);
}

}  // namespace eg

/*
 * Turns a click on the continue pop-up into resuming through the profile, asking about a new game,
 * or just hiding. The new-game path passes through ShowInfo, whose OK button later runs
 * CStartNewGame; having no instance, that function reaches both pop-ups through menusState.
 */
#include "game/menus/continue_game.h"

#include "engine/runtime/callbacks.h"
#include "game/frame/info_popup.h"
#include "game/menus/pick_game_mode.h"
#include "game/player/profile.h"
#include "core/reflect.h"

namespace eg {

namespace {
// Lines of the pop-up's text file.
constexpr int kTxtStartNewQuestion = 4;
}  // namespace

const ClassInfo* TContinueGame::GetClass() const { return FindClass("TContinueGame"); }

int TContinueGame::OnSetup() {
    ButtonContinue = Cast<TUILightButton>(FindObject("ButtonContinue"));
    ButtonStartNew = Cast<TUILightButton>(FindObject("ButtonStartNew"));
    ButtonMenu = Cast<TUILightButton>(FindObject("ButtonMainMenu"));
    return 0;
}

int TContinueGame::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (clicked == ButtonContinue) return GoContinue();
    if (clicked == ButtonStartNew) return GoStartNew();
    if (clicked == ButtonMenu) return HidePop(Self<TPopUp>());
    return 0;
}

// The pop-up stays open: the change of screen hides it.
int TContinueGame::GoContinue() { return profileState.Profile ? profileState.Profile->FLOW_ContinueGame() : 0; }

// The question stands over this pop-up, which stays open beneath it.
int TContinueGame::GoStartNew() {
    // EmptyFunction, unlike nullptr, counts as a callback, so the Cancel button is shown; pressing
    // it closes the question and nothing else.
    return ShowInfo(GetTxt(kTxtStartNewQuestion), &TContinueGame::CStartNewGame, EmptyFunction);
}

// Runs while the question is still up, because the message box hides itself after its callback
// returns. Without a game-mode pop-up this one is still hidden.
int TContinueGame::CStartNewGame() {
    HidePop(menusState.ContinueGame);
    if (menusState.PickGameMode) ShowPop(menusState.PickGameMode);
    return 0;
}

Ref<TContinueGame> CreateContinueGame() {
    auto p = New<TContinueGame>();
    p->Init(108, "ContinueGame");
    return p;
}

void RegisterContinueGameClass() {
    ClassInfo& c = RegisterClassOf<TContinueGame>("TContinueGame", "TPopUp");
    EG_FIELD(c, TContinueGame, ButtonContinue);
    EG_FIELD(c, TContinueGame, ButtonStartNew);
    EG_FIELD(c, TContinueGame, ButtonMenu);
    EG_METHOD(c, TContinueGame, GoContinue);
    EG_METHOD(c, TContinueGame, GoStartNew);
}

}  // namespace eg

#include "game/menus/pick_game_mode.h"

#include "game/player/profile.h"
#include "core/reflect.h"

namespace eg {

namespace {

constexpr int kModeEasy = 0;
constexpr int kModeHard = 1;

// The mode is the player's choice for the whole new game, so it is set before the game starts.
int StartNewGameIn(int mode) {
    if (!profileState.Profile) return 0;
    profileState.Profile->Mode = mode;
    return profileState.Profile->FLOW_StartNewGame();
}

}  // namespace

const ClassInfo* TPickGameMode::GetClass() const { return FindClass("TPickGameMode"); }

int TPickGameMode::OnSetup() {
    ModeEasy = Cast<TUILightButton>(FindGameObject("ButtonEasy"));
    ModeHard = Cast<TUILightButton>(FindGameObject("ButtonHard"));
    return 0;
}

// The pop-up stays open: the change to the play screen hides the title's pop-ups.
int TPickGameMode::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (clicked == ModeEasy) return StartNewGameIn(kModeEasy);
    if (clicked == ModeHard) return StartNewGameIn(kModeHard);
    return 0;
}

Ref<TPickGameMode> CreatePickGameMode() {
    auto p = New<TPickGameMode>();
    p->Init(107, "GameMode");
    return p;
}

void RegisterPickGameModeClass() {
    ClassInfo& c = RegisterClassOf<TPickGameMode>("TPickGameMode", "TPopUp");
    EG_FIELD(c, TPickGameMode, ModeEasy);
    EG_FIELD(c, TPickGameMode, ModeHard);
}

}  // namespace eg

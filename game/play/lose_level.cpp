#include "game/play/lose_level.h"

#include "engine/runtime/mainloop.h"
#include "game/frame/frame_state.h"
#include "game/play/summary.h"
#include "game/player/profile.h"
#include "core/reflect.h"

namespace eg {

const ClassInfo* TLoseLevel::GetClass() const { return FindClass("TLoseLevel"); }

int TLoseLevel::OnSetup() {
    ButtonRestart = Cast<TUILightButton>(FindObject("Restart"));
    ButtonMainMenu = Cast<TUILightButton>(FindObject("MainMenu"));
    return 0;
}

// Neither way asks first, and neither touches the music.
int TLoseLevel::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (clicked == ButtonRestart) return profileState.Profile ? profileState.Profile->FLOW_RestartLevel() : 0;
    if (clicked == ButtonMainMenu) {
        // The lost level is reloaded at the switch, so the play screen holds it fresh for a return.
        if (auto title = GameScreenNamed("TitleScreen")) ChangeScreen(title, [] { TProfile::RestartLevelFunc(); });
    }
    return 0;
}

Ref<TLoseLevel> CreateLoseLevel() {
    auto p = New<TLoseLevel>();
    p->Init(113, "Lose");
    playState.LoseLevel = p;
    return p;
}

void RegisterLoseLevelClass() {
    ClassInfo& c = RegisterClassOf<TLoseLevel>("TLoseLevel", "TPopUp");
    EG_FIELD(c, TLoseLevel, ButtonRestart);
    EG_FIELD(c, TLoseLevel, ButtonMainMenu);
}

}  // namespace eg

/*
 * Runs the pop-up that offers one mini-game for gold. SetGame must choose the game before the
 * pop-up is shown, because OK buys whatever index CurrGame holds. OK runs the opener's yes
 * callback, records the purchase in the current profile and saves the profiles; Cancel runs the no
 * callback and hides the pop-up.
 */
#include "game/minigames/unlock_mini.h"

#include "game/minigames/minigames_state.h"
#include "game/minigames/register.h"
#include "game/player/profile.h"
#include "game/player/profile_manager.h"
#include "core/reflect.h"

namespace eg {

const ClassInfo* TUnlockMiniGamePopUp::GetClass() const { return FindClass("TUnlockMiniGamePopUp"); }

int TUnlockMiniGamePopUp::OnSetup() {
    // The scene objects are numbered from 1 and the games from 0, so index 0 is shown by "Game1".
    for (int i = 0; i < kMiniGamesCount; ++i) Games[size_t(i)] = FindGameObject("Game" + std::to_string(i + 1));
    ButtonOK = Cast<TUILightButton>(FindGameObject("Button_Ok"));
    ButtonCancel = Cast<TUILightButton>(FindGameObject("Button_Cancel"));
    Price = Cast<TUILabel>(FindGameObject("Price"));
    return 0;
}

int TUnlockMiniGamePopUp::SetGame(int index) {
    ShowOnlyGame(Games, index);
    CurrGame = index;
    if (Price) Price->SetText(std::to_string(MiniGamePrice(index)));
    return 0;
}

int TUnlockMiniGamePopUp::RunFunc1() {
    if (FuncAFter) FuncAFter();
    return 0;
}

int TUnlockMiniGamePopUp::RunFunc2() {
    if (FuncAfterNo) FuncAfterNo();
    return 0;
}

// Without a profile, or with an index outside 0 to kMiniGamesCount - 1, nothing is unlocked or
// charged; the range check also guards the array access below.
int TUnlockMiniGamePopUp::UnlockBonusGame(int index) {
    const Ref<TProfile> p = profileState.Profile;
    if (!p || index < 0 || index >= kMiniGamesCount) return 0;
    p->MiniGamesUnlocked[size_t(index)] = 1;
    p->PayGold(MiniGamePrice(index));
    return 0;
}

int TUnlockMiniGamePopUp::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (ButtonOK && clicked == ButtonOK) {
        // The opener's answer covers the offer with its question; the screen change after it
        // removes the offer. The purchase is saved before that answer.
        RunFunc1();
        UnlockBonusGame(CurrGame);
        if (profileState.Profiles) profileState.Profiles->SaveProfiles();
        return 0;
    }
    if (ButtonCancel && clicked == ButtonCancel) {
        RunFunc2();
        HideMe();
    }
    return 0;
}

Ref<TUnlockMiniGamePopUp> CreateUnlockMiniGamePopUp() {
    auto p = New<TUnlockMiniGamePopUp>();
    p->Init(5123, "UnlockMini");
    miniGamesState.UnlockMiniGamePopUp = p;
    // The hooks look the pop-up up through miniGamesState, which is why it is stored there.
    InstallMiniGameHooks();
    return p;
}

void RegisterUnlockMiniGameClass() {
    ClassInfo& c = RegisterClassOf<TUnlockMiniGamePopUp>("TUnlockMiniGamePopUp", "TPopUp");
    EG_FIELD(c, TUnlockMiniGamePopUp, Games);
    EG_FIELD(c, TUnlockMiniGamePopUp, ButtonOK);
    EG_FIELD(c, TUnlockMiniGamePopUp, ButtonCancel);
    EG_FIELD(c, TUnlockMiniGamePopUp, Price);
    EG_FIELD(c, TUnlockMiniGamePopUp, CurrGame);
}

}  // namespace eg

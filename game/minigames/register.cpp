/*
 * Registers the mini-game frame's classes with the reflection system and connects two other parts
 * of the game to the mini-games. The level-complete offer and the map get callbacks for prices,
 * the unlock pop-up and the back target, so they reach these functions through their own state
 * records.
 */
#include "game/minigames/register.h"

#include "game/diary_map/map_state.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/mini_tutorial.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/minigames_state.h"
#include "game/minigames/pick_mini_games.h"
#include "game/minigames/unlock_mini.h"
#include "game/play/summary.h"

namespace eg {

void RegisterMiniTutorialClasses() { RegisterMiniTutorialClass(); }

void RegisterMiniGameFrameClasses() {
    RegisterMiniGameBaseClasses();
    RegisterPickMiniGamesClasses();
    RegisterMiniSummaryClasses();
    RegisterLockedBonusGameClass();
    RegisterUnlockMiniGameClass();
    RegisterPayForMiniGameClass();
}

// Each run simply assigns the same callbacks again, so repeating it adds nothing. The callbacks
// read miniGamesState when they are called, so ShowUnlock does nothing until the pop-up exists.
void InstallMiniGameHooks() {
    MiniGameOffer& offer = playState.Offer;
    for (int i = 0; i < kMiniGamesCount; ++i) offer.GameScreens[size_t(i)] = MiniGameGlobalName(i);
    offer.Price = [](int index) { return MiniGamePrice(index); };
    offer.ShowUnlock = [](int index, PopUpCallback yes, PopUpCallback no) {
        const Ref<TUnlockMiniGamePopUp> popUp = miniGamesState.UnlockMiniGamePopUp;
        if (!popUp) return;
        popUp->SetGame(index);
        popUp->FuncAFter = std::move(yes);
        popUp->FuncAfterNo = std::move(no);
        ShowPop(popUp);
    };
    offer.SetBackTo = [](const Ref<TAppScreen>& backTo) { miniGamesState.TPickMiniGames.BackTo = backTo; };
    mapState.BonusPrice = [](int index) { return MiniGamePrice(index); };
    mapState.SetBonusBackTo = [](const Ref<TAppScreen>& backTo) { miniGamesState.TPickMiniGames.BackTo = backTo; };
}

}  // namespace eg

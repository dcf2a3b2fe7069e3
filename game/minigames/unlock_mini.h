#pragma once
// The after-level offer ("UnlockMini"): a won level's Play has made a game affordable, and the
// offer shows its picture and price. OK buys it and saves (the opener's yes answer covers the
// offer); Cancel runs the opener's no answer and closes. The opener marks the game as offered.
#include <functional>
#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "game/minigames/minigames_state.h"
#include "game/frame/game_screen.h"

namespace eg {

class TUnlockMiniGamePopUp : public TPopUp {
public:
    // The opener's answers to OK and Cancel; none does nothing.
    std::function<int()> FuncAFter;
    std::function<int()> FuncAfterNo;
    std::vector<Ref<TGameObject>> Games = std::vector<Ref<TGameObject>>(kMiniGamesCount);
    Ref<TUILightButton> ButtonOK;
    Ref<TUILightButton> ButtonCancel;
    Ref<TUILabel> Price;
    int CurrGame = 0;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnInterface() override;
    virtual int SetGame(int index);
    virtual int RunFunc1();
    virtual int RunFunc2();
    // Marks it bought for the current profile and takes its price; neither closes nor saves.
    virtual int UnlockBonusGame(int index);
};

// Pop-up 5123 "UnlockMini", kept in UnlockMiniGamePopUp. Making it also fills the level-complete
// pop-up's offer record and the map's bonus-game record with this library's prices, screens and
// back target.
Ref<TUnlockMiniGamePopUp> CreateUnlockMiniGamePopUp();

void RegisterUnlockMiniGameClass();

}  // namespace eg

#pragma once
// The won and lost pop-ups that end every mini-game. The won one ("MiniSummary") shows the play
// time, the reward and the game's picture and pays the reward to the current profile, once per
// win; the lost one ("MiniLose") only offers Replay and Menu. Both darken the game behind them.
#include <string>

#include "engine/scene/gameobject.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/minigames_state.h"
#include "game/frame/game_screen.h"

namespace eg {

class TMiniSummary : public TPopUp {
public:
    Ref<TUILabel> Time;
    Ref<TUILightButton> ButtonReplay;
    Ref<TUILightButton> ButtonBack;
    Ref<TGameObject> Minis;
    Ref<TMiniGameBase> Source;
    Ref<TGameObject> Black;
    Ref<TUILabel> Cash;
    Ref<TUILabel> Heading;
    int AddCash = 0;
    // 1 once the reward of the current win was paid: a second showing pays nothing.
    int isPaid = 0;

    // The picture puzzle's reward.
    static constexpr int kPuzzlesReward = kMiniGameCatalog[kMiniPuzzles].reward.fixed;
    // The heading's line of the pop-up's text for a win; a game that earned nothing may have its
    // own (the catalog's noRewardLine).
    static constexpr int kWellPlayedLine = 1;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int OnInterface() override;
    // A new win of that game: its time, its reward, its picture (the child of "Minis" so named).
    virtual int SetMiniGame(const Ref<TMiniGameBase>& game, const std::string& name);
};

class TMiniLose : public TPopUp {
public:
    Ref<TUILightButton> ButtonBack;
    Ref<TUILightButton> ButtonReplay;
    // The game that was lost, written by the game before it shows the pop-up.
    Ref<TMiniGameBase> Source;
    Ref<TGameObject> Black;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int OnInterface() override;
};

// The reward of a won game by the game's screen, by its catalog row's rule: a counter is read from
// the screen's registered field "Game" (else its child "Game") and that object's int field of the
// counter's name. 0 for a screen that is no game's global.
int MiniGameReward(const Ref<TMiniGameBase>& game);

// Pop-up 110 "MiniSummary" and 111 "MiniLose", kept in MiniSummary and MiniLose.
Ref<TMiniSummary> CreateMiniSummary();
Ref<TMiniLose> CreateMiniLose();

void RegisterMiniSummaryClasses();

}  // namespace eg

#pragma once
// The marbles screen ("Mini_Balls", mini-game 1): the board, the next marbles, the score, the time
// and the removed marbles; "ButtonNext" brings the next marbles without a move. Every game ends with
// the won pop-up, which pays the removed marbles in gold.
#include "engine/ui/uibutton.h"
#include "engine/ui/uilabel.h"
#include "game/minigames/marbles_board.h"
#include "game/minigames/minigame_base.h"

namespace eg {

class TMiniSuperKulki : public TMiniGameBase {
public:
    Ref<TSuperKulkiGame> Game;
    Ref<TUILabel> LabelScore;
    Ref<TUILabel> LabelTime;
    Ref<TUILabel> LabelMatched;
    Ref<TUIButton> ButtonNext;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnPrepare() override;
    int OnUpdate() override;
    int Interface() override;

    virtual int UpdateLabels();
    static int GoMenu();
    static int GoReplay();
};

// Screen 202 "Mini_Balls", kept in MiniSuperKulki; it loads the five marble images when set up.
Ref<TMiniSuperKulki> CreateMiniSuperKulki();

// TKulka, TKulkiField, TMovingKulka, TSuperKulkiNext, TSuperKulkiGame, TMiniSuperKulki.
void RegisterMarblesClasses();

}  // namespace eg

#pragma once
// The mine-field screen (mini-game 5, "Mini_Mines"): the board "Game", the flags, moves and time
// labels and the three game buttons. Every showing lays a new field; a won field opens the won
// pop-up, a mine the lost one.
#include "engine/ui/uilabel.h"
#include "game/minigames/minefield_board.h"
#include "game/minigames/minigame_base.h"

namespace eg {

class TMiniMineSweeper : public TMiniGameBase {
public:
    Ref<TMineSweeperGame> Game;
    Ref<TUILabel> MinesLabel;
    Ref<TUILabel> TimeLabel;
    Ref<TUILabel> MovesLabel;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int Interface() override;

    static int GoMenu();
    static int GoReplay();
    // The flags, moves and time as the board has them now.
    int UpdateLabels();
};

// Screen 205 "Mini_Mines", kept in MiniMineSweeper.
Ref<TMiniMineSweeper> CreateMiniMineSweeper();

// TMSTile, TMineSweeperGame, TMiniMineSweeper.
void RegisterMineFieldClasses();

}  // namespace eg

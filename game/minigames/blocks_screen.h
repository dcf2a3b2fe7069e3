#pragma once
// The falling-blocks screen ("Mini_Blocks", mini-game 3): the board, the next piece, the score, the
// time and the lines. Every game ends with the won pop-up, which pays 2 gold a line.
#include "engine/ui/uilabel.h"
#include "game/minigames/blocks_board.h"
#include "game/minigames/minigame_base.h"

namespace eg {

class TMiniTetris : public TMiniGameBase {
public:
    Ref<TTetrisGame> Game;
    Ref<TUILabel> LabelScore;
    Ref<TUILabel> LabelTime;
    Ref<TUILabel> LabelMatched;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnPrepare() override;
    int OnUpdate() override;
    int Interface() override;

    virtual int UpdateLabels();
    // Called by the board in the first frame a tile stands in its top row.
    virtual int Lose();
    static int GoMenu();
    static int GoReplay();
};

// Screen 203 "Mini_Blocks", kept in MiniTetris; it loads the shapes and the two images when set up.
Ref<TMiniTetris> CreateMiniTetris();

// TTBPrefab, TTetrisBlock, TTetrisTile, TTetrisGame, TTetrisNext, TMiniTetris.
void RegisterBlocksClasses();

}  // namespace eg

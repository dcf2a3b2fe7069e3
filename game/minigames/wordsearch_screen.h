#pragma once
// The word-search screen (mini-game 4, "Mini_WordSearch"): the board "Game", its word list, the play
// clock "Label_Time" and the three game buttons. Every showing builds a new board; the game is won
// when every listed word is crossed, and cannot be lost.
#include "engine/ui/uilabel.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/wordsearch_board.h"

namespace eg {

class TMiniWordSearch : public TMiniGameBase {
public:
    Ref<TWordSearchGame> Game;
    Ref<TUILabel> LabelTime;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int Interface() override;

    virtual int UpdateLabels();
    static int GoMenu();
    static int GoReplay();
    virtual int Win();
};

// Screen 204 "Mini_WordSearch", kept in MiniWordSearch.
Ref<TMiniWordSearch> CreateMiniWordSearch();

// TWSLine, TWSChar, TWSWord, TWordSearchList, TWordSearchGame, TMiniWordSearch.
void RegisterWordSearchClasses();

}  // namespace eg

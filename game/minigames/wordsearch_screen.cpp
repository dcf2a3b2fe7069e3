/*
 * Wraps the word-search board in a mini-game screen with a clock, menu and replay buttons and a
 * closing summary. OnSetup finds the board and publishes the letter styles and a board lookup
 * through miniGamesState, which the board and the word list read. Each update asks the board
 * whether all its words are found, calls Win if so, and refreshes the time label.
 */
#include "game/minigames/wordsearch_screen.h"

#include "game/minigames/mini_summary.h"
#include "game/minigames/minigames_state.h"
#include "core/reflect.h"

namespace eg {

const ClassInfo* TMiniWordSearch::GetClass() const { return FindClass("TMiniWordSearch"); }

int TMiniWordSearch::OnSetup() {
    Game = Cast<TWordSearchGame>(FindGameObject("Game"));
    // The board measures its letters in NormalClass as it fills the grid, so these styles have to
    // be set before the board is prepared.
    miniGamesState.TWSChar.NormalClass = GetTextClass("WordSearch_Normal");
    miniGamesState.TWSChar.HoverClass = GetTextClass("WordSearch_Hover");
    miniGamesState.TWSChar.ClickedClass = GetTextClass("WordSearch_Clicked");
    // Lets the word list reach the board without knowing this screen's class. It gives null while
    // no screen is stored, and the list then asks again on its next draw.
    miniGamesState.TWordSearchList.FindGame = [] {
        auto screen = Cast<TMiniWordSearch>(miniGamesState.MiniWordSearch);
        return screen ? screen->Game : nullptr;
    };
    LabelTime = Cast<TUILabel>(FindGameObject("Label_Time"));
    return OnSetupGameBase();
}

int TMiniWordSearch::OnPrepare() {
    PrepareTime();
    return UpdateLabels();
}

int TMiniWordSearch::OnUpdate() {
    if (Game && Game->isAllFound()) Win();
    UpdateTime();
    return UpdateLabels();
}

int TMiniWordSearch::UpdateLabels() {
    if (LabelTime) LabelTime->SetText(GetTimeString());
    return 0;
}

int TMiniWordSearch::Interface() {
    AskTutorialOnce(kMiniWordSearch);
    AnswerGameButtons(GetClickedUI(), &TMiniWordSearch::GoMenu, &TMiniWordSearch::GoReplay);
    return 0;
}

int TMiniWordSearch::GoMenu() { return MiniGameGoMenu(); }

int TMiniWordSearch::GoReplay() { return MiniGameGoReplay(miniGamesState.MiniWordSearch); }

// Without a summary pop-up nothing happens. The summary is given this screen and its picture
// before it is shown.
int TMiniWordSearch::Win() {
    if (!miniGamesState.MiniSummary) return 0;
    miniGamesState.MiniSummary->SetMiniGame(miniGamesState.MiniWordSearch, MiniGameAt(kMiniWordSearch).summaryPicture);
    return ShowPop(miniGamesState.MiniSummary);
}

Ref<TMiniWordSearch> CreateMiniWordSearch() {
    auto s = New<TMiniWordSearch>();
    const MiniGameRow& row = MiniGameAt(kMiniWordSearch);
    s->Init(row.screenId, row.folder);
    miniGamesState.MiniWordSearch = s;
    return s;
}

void RegisterWordSearchClasses() {
    RegisterWordSearchBoardClasses();
    ClassInfo& c = RegisterClassOf<TMiniWordSearch>("TMiniWordSearch", "TMiniGameBase");
    EG_FIELD(c, TMiniWordSearch, Game);
    EG_FIELD(c, TMiniWordSearch, LabelTime);
    EG_METHOD(c, TMiniWordSearch, UpdateLabels);
    EG_METHOD(c, TMiniWordSearch, Win);
}

}  // namespace eg

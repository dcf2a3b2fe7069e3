/*
 * Connects the marbles board to its screen. Setup loads the marble images and finds the board and
 * the controls by name; each update then copies the board's score, its removed count and the clock
 * into the labels. Clicks come through Interface, which either asks the board for its next marbles
 * or passes the click on to the menu and replay handlers. When a game ends, a hook kept in
 * miniGamesState opens the summary pop-up.
 */
#include "game/minigames/marbles_screen.h"

#include <string>

#include "engine/assets/image_functions.h"
#include "engine/base/folders.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/minigames_state.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

const ClassInfo* TMiniSuperKulki::GetClass() const { return FindClass("TMiniSuperKulki"); }

int TMiniSuperKulki::OnSetup() {
    for (int i = 0; i < 5; ++i) {
        miniGamesState.TKulka.Image[i] = LoadAppImage(baseState.BDir + "Mini_Balls/Sphere-" + std::to_string(i) + ".png", -1, 0, 1, 1);
        MidHandleAppImage(miniGamesState.TKulka.Image[i]);
    }
    Game = Cast<TSuperKulkiGame>(FindObject("Game"));
    ButtonNext = Cast<TUIButton>(FindObject("ButtonNext"));
    LabelScore = Cast<TUILabel>(FindObject("Label_Score"));
    LabelTime = Cast<TUILabel>(FindObject("Label_Time"));
    LabelMatched = Cast<TUILabel>(FindObject("Label_Matched"));
    return OnSetupGameBase();
}

// The board starts its new game in its own prepare hook, which runs after this one.
int TMiniSuperKulki::OnPrepare() {
    PrepareTime();
    // Score and Matched may still be those of the last game here; OnUpdate writes the labels
    // again.
    return UpdateLabels();
}

int TMiniSuperKulki::OnUpdate() {
    AskTutorialOnce(kMiniSuperKulki);
    UpdateTime();
    return UpdateLabels();
}

// Without a board the counts read 0, and a label that was not found is skipped.
int TMiniSuperKulki::UpdateLabels() {
    if (LabelScore) LabelScore->SetText(std::to_string(Game ? Game->Score : 0));
    if (LabelTime) LabelTime->SetText(GetTimeString());
    if (LabelMatched) LabelMatched->SetText(std::to_string(Game ? Game->Matched : 0));
    return 0;
}

int TMiniSuperKulki::Interface() {
    Ref<TUIObject> clicked = GetClickedUI();
    if (!clicked) return 0;
    // A click on ButtonNext ends here even while the board is busy, so it does not go on to
    // AnswerGameButtons.
    if (ButtonNext && clicked == ButtonNext) {
        // Not while a marble travels or marbles shrink away.
        if (Game && !Game->isGameBusy) Game->MoveMade();
        return 0;
    }
    AnswerGameButtons(clicked, &TMiniSuperKulki::GoMenu, &TMiniSuperKulki::GoReplay);
    return 0;
}

int TMiniSuperKulki::GoMenu() { return MiniGameGoMenu(); }

int TMiniSuperKulki::GoReplay() { return MiniGameGoReplay(miniGamesState.MiniSuperKulki); }

namespace {

// The board stays as it is behind the won pop-up, which pays the removed marbles.
void ShowMarblesWon(TSuperKulkiGame&) {
    // The board passed in is not used: the summary is given the screen instead, so both must
    // exist.
    if (!miniGamesState.MiniSummary || !miniGamesState.MiniSuperKulki) return;
    miniGamesState.MiniSummary->SetMiniGame(miniGamesState.MiniSuperKulki, MiniGameAt(kMiniSuperKulki).summaryPicture);
    ShowPop(miniGamesState.MiniSummary);
}

}  // namespace

Ref<TMiniSuperKulki> CreateMiniSuperKulki() {
    auto screen = New<TMiniSuperKulki>();
    // The hook sits in the shared state, not in the board object, so it can be set before Init.
    miniGamesState.TSuperKulkiGame.OnLose = ShowMarblesWon;
    miniGamesState.MiniSuperKulki = screen;
    const MiniGameRow& row = MiniGameAt(kMiniSuperKulki);
    screen->Init(row.screenId, row.folder);
    return screen;
}

void RegisterMarblesClasses() {
    RegisterMarblesBoardClasses();
    ClassInfo& c = RegisterClassOf<TMiniSuperKulki>("TMiniSuperKulki", "TMiniGameBase");
    EG_FIELD(c, TMiniSuperKulki, Game);
    EG_FIELD(c, TMiniSuperKulki, LabelScore);
    EG_FIELD(c, TMiniSuperKulki, LabelTime);
    EG_FIELD(c, TMiniSuperKulki, LabelMatched);
    EG_FIELD(c, TMiniSuperKulki, ButtonNext);
}

}  // namespace eg

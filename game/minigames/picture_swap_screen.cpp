/*
 * Connects the picture-swap board with its game screen and with the pop-up in which a picture is
 * chosen. As long as the screen has no PuzzleSet, its update shows that pop-up, whose GoOk loads
 * the marked picture into the screen. The board reports back through two callbacks, first to begin
 * the winning phase and later to show the summary. A replay is only noted by Restart and carried
 * out by the screen's next OnPrepare.
 */
#include "game/minigames/picture_swap_screen.h"

#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/minigames_state.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

std::string PuzzlePictureUrl(int picture) { return baseState.BDir + "Mini_Puzzles/Puzzle" + std::to_string(picture) + ".jpg"; }

// ---- TMiniPickPuzzles ----

const ClassInfo* TMiniPickPuzzles::GetClass() const { return FindClass("TMiniPickPuzzles"); }

int TMiniPickPuzzles::OnSetup() {
    for (int i = 0; i < kPictures; ++i) {
        Sets[size_t(i)] = Cast<TUIButton>(FindGameObject("Set" + std::to_string(i)));
        // A missing button gives a null mark, which OnUpdate skips.
        PickedSets[size_t(i)] = Sets[size_t(i)] ? Sets[size_t(i)]->FindGameObject("PICKED") : nullptr;
    }
    // The button that confirms is the object named "Button_Back"; leaving the game is
    // "Button_Close".
    ButtonOK = Cast<TUILightButton>(FindGameObject("Button_Back"));
    ButtonClose = Cast<TUILightButton>(FindGameObject("Button_Close"));
    return 0;
}

int TMiniPickPuzzles::OnPrepare() {
    // Each opening starts at the first picture, and running OnUpdate at once keeps the mark of an
    // earlier choice from showing.
    PickedSet = 0;
    return OnUpdate();
}

int TMiniPickPuzzles::OnUpdate() {
    for (int i = 0; i < kPictures; ++i)
        if (const auto& mark = PickedSets[size_t(i)]) {
            if (i == PickedSet) mark->Enable();
            else mark->Disable();
        }
    return 0;
}

int TMiniPickPuzzles::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (ButtonOK && clicked == ButtonOK) return GoOk();
    if (ButtonClose && clicked == ButtonClose) return GoClose();
    // A click only records the index: the mark follows in OnUpdate, and no picture is read until
    // GoOk.
    for (int k = 0; k < kPictures; ++k)
        if (Sets[size_t(k)] && clicked == Sets[size_t(k)]) PickedSet = k;
    return 0;
}

int TMiniPickPuzzles::GoOk() {
    // The set must be in place before the pop-up hides, or the screen's next update would show it
    // again.
    if (auto game = Cast<TMiniPuzzles>(miniGamesState.MiniPuzzles)) game->SetPuzzleSet(PickedSet, TMiniPuzzles::kRows, TMiniPuzzles::kCols);
    // Reading the picture is a long frame; it should not become one big step.
    PrepareDelta();
    return HidePop(Self<TMiniPickPuzzles>());
}

// Leaving the game without a picture: the screen change takes the chooser away with the screen,
// and the next entry opens it again.
int TMiniPickPuzzles::GoClose() { return MiniGameGoMenu(); }

// ---- TMiniPuzzles ----

const ClassInfo* TMiniPuzzles::GetClass() const { return FindClass("TMiniPuzzles"); }

int TMiniPuzzles::OnSetup() {
    PuzzleGame = Cast<TPuzzleGameObject>(FindGameObject("PuzzleGame"));
    if (PuzzleGame) {
        // The callbacks look the game up when they run instead of capturing this, so they hold no
        // pointer to the screen and do nothing if it is gone.
        PuzzleGame->OnWin = [] {
            if (auto game = Cast<TMiniPuzzles>(miniGamesState.MiniPuzzles)) game->Win();
        };
        PuzzleGame->OnShowSummary = [] {
            if (auto game = Cast<TMiniPuzzles>(miniGamesState.MiniPuzzles)) game->ShowSummary();
        };
    }
    LabelTime = Cast<TUILabel>(FindGameObject("Label_Time"));
    return OnSetupGameBase();
}

// Replay shuffles the same picture anew with the clock at zero. Otherwise an unsolved board is
// resumed as it was, and a solved one, which has been paid for, is dropped, so the next update
// opens the chooser for a new picture.
int TMiniPuzzles::OnPrepare() {
    const bool replay = isReplayDue != 0;
    // Cleared as soon as it is read, so one request gives one replay and a later entry resumes as
    // usual.
    isReplayDue = 0;
    if (replay && PuzzleSet) {
        SetPuzzleSet(Picture, kRows, kCols);
        PrepareDelta();
    } else if (PuzzleGame && PuzzleGame->State == 2) {
        if (PuzzleSet) PuzzleSet->Free();
        PuzzleSet.reset();
        // The board holds its own reference to the set just freed. Passing null drops it and also
        // returns State from 2 to 0.
        PuzzleGame->SetPuzzleSet(nullptr);
        PrepareTime();
    }
    if (LabelTime) LabelTime->SetText(GetTimeString());
    return 0;
}

int TMiniPuzzles::OnUpdate() {
    AskTutorialOnce(kMiniPuzzles);
    UpdateTime();
    if (LabelTime) LabelTime->SetText(GetTimeString());
    if (!PuzzleSet && miniGamesState.MiniPuzzlesPick) ShowPop(miniGamesState.MiniPuzzlesPick);
    return 0;
}

int TMiniPuzzles::Interface() {
    AnswerGameButtons(GetClickedUI(), &TMiniPuzzles::GoMenu, &TMiniPuzzles::GoReplay);
    return 0;
}

int TMiniPuzzles::SetPuzzleSet(int picture, int rows, int cols) {
    // The old pieces and picture are released before the new picture is read.
    if (PuzzleSet) PuzzleSet->Free();
    Picture = picture;
    PuzzleSet = New<TPuzzleSet>();
    PuzzleSet->Load(PuzzlePictureUrl(picture), rows, cols);
    // Screen and board share one set. The clock is reset after the load, when the new board is in
    // place.
    if (PuzzleGame) PuzzleGame->SetPuzzleSet(PuzzleSet);
    PrepareTime();
    return 0;
}

int TMiniPuzzles::Win() {
    // Leaving state 0 ends the board's win test, so the win is reported once.
    if (PuzzleGame) PuzzleGame->State = 1;
    return 0;
}

int TMiniPuzzles::ShowSummary() {
    if (!miniGamesState.MiniSummary) return 0;
    // The summary learns its game and picture before it is shown.
    miniGamesState.MiniSummary->SetMiniGame(miniGamesState.MiniPuzzles, MiniGameAt(kMiniPuzzles).summaryPicture);
    return ShowPop(miniGamesState.MiniSummary);
}

int TMiniPuzzles::GoMenu() { return MiniGameGoMenu(); }

int TMiniPuzzles::Restart() {
    // Nothing is shuffled yet; OnPrepare does the work when it finds the flag.
    isReplayDue = 1;
    return 0;
}

int TMiniPuzzles::GoReplay() {
    // The flag is set before the replay is started, so it is there when the screen is prepared.
    if (auto game = Cast<TMiniPuzzles>(miniGamesState.MiniPuzzles)) game->Restart();
    return MiniGameGoReplay(miniGamesState.MiniPuzzles);
}

Ref<TMiniPickPuzzles> CreateMiniPickPuzzles() {
    auto p = New<TMiniPickPuzzles>();
    p->Init(1001, "Mini_PuzzlesPick");
    // OnUpdate shows the pop-up through this reference and does nothing while it is null.
    miniGamesState.MiniPuzzlesPick = p;
    return p;
}

Ref<TMiniPuzzles> CreateMiniPuzzles() {
    auto s = New<TMiniPuzzles>();
    const MiniGameRow& row = MiniGameAt(kMiniPuzzles);
    // Id and folder come from the game's table row, the same table that supplies the summary
    // picture.
    s->Init(row.screenId, row.folder);
    miniGamesState.MiniPuzzles = s;
    return s;
}

void RegisterPictureSwapClasses() {
    {
        ClassInfo& c = RegisterClassOf<TMiniPickPuzzles>("TMiniPickPuzzles", "TPopUp");
        EG_FIELD(c, TMiniPickPuzzles, ButtonOK);
        EG_FIELD(c, TMiniPickPuzzles, PickedSet);
        EG_METHOD(c, TMiniPickPuzzles, GoOk);
        EG_METHOD(c, TMiniPickPuzzles, GoClose);
    }
    // The board's classes are registered ahead of TMiniPuzzles, whose fields refer to them.
    RegisterPictureSwapBoardClasses();
    ClassInfo& c = RegisterClassOf<TMiniPuzzles>("TMiniPuzzles", "TMiniGameBase");
    EG_FIELD(c, TMiniPuzzles, PuzzleSet);
    EG_FIELD(c, TMiniPuzzles, PuzzleGame);
    EG_METHOD(c, TMiniPuzzles, Win);
    EG_METHOD(c, TMiniPuzzles, ShowSummary);
}

}  // namespace eg

/*
 * Joins the falling-blocks board to its screen: it loads the images and shapes, finds the board
 * and labels by name, and copies the score, time and lines into the labels on every update. The
 * board knows nothing of the screen; it reports a lost game through the OnLose hook set in
 * CreateMiniTetris, which leads to Lose and the summary pop-up.
 */
#include "game/minigames/blocks_screen.h"

#include <string>

#include "engine/assets/image_functions.h"
#include "engine/base/folders.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/minigames_state.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

const ClassInfo* TMiniTetris::GetClass() const { return FindClass("TMiniTetris"); }

int TMiniTetris::OnSetup() {
    miniGamesState.TTetrisGame.BackImg = LoadAppImage(baseState.BDir + "Mini_Blocks/Tile.png", -1, 0, 1, 1);
    // Pieces pick from this list when made, so it has to be filled before the board's prepare hook
    // starts a game.
    TTetrisBlock::SetupBlocks();
    // A 60-pixel glass cell of greys; the puzzle's own tile is too small for these cells.
    miniGamesState.TTetrisTile.Image = LoadAppImage(baseState.BDir + "Mini_Blocks/Piece.png", -1, 0, 1, 1);
    // Pieces are placed by their cell's centre, while the background tile is drawn from its corner
    // and so gets no such call.
    MidHandleAppImage(miniGamesState.TTetrisTile.Image);
    Game = Cast<TTetrisGame>(FindObject("Game"));
    LabelScore = Cast<TUILabel>(FindObject("Label_Score"));
    LabelTime = Cast<TUILabel>(FindObject("Label_Time"));
    LabelMatched = Cast<TUILabel>(FindObject("Label_Matched"));
    return OnSetupGameBase();
}

// The board starts its new game in its own prepare hook, which runs after this one.
int TMiniTetris::OnPrepare() {
    PrepareTime();
    return UpdateLabels();
}

int TMiniTetris::OnUpdate() {
    AskTutorialOnce(kMiniTetris);
    UpdateTime();
    return UpdateLabels();
}

// Each label may be missing, and without a board the score and lines show 0.
int TMiniTetris::UpdateLabels() {
    if (LabelScore) LabelScore->SetText(std::to_string(Game ? Game->Score : 0));
    if (LabelTime) LabelTime->SetText(GetTimeString());
    if (LabelMatched) LabelMatched->SetText(std::to_string(Game ? Game->LinesRemoved : 0));
    return 0;
}

int TMiniTetris::Lose() {
    // Stopping comes first: a stopped board returns before its lose test, so the pop-up is asked
    // for once. Without a pop-up the board simply stays still.
    if (Game) Game->StopGame();
    if (!miniGamesState.MiniSummary) return 0;
    miniGamesState.MiniSummary->SetMiniGame(Self<TMiniGameBase>(), MiniGameAt(kMiniTetris).summaryPicture);
    ShowPop(miniGamesState.MiniSummary);
    return 0;
}

int TMiniTetris::Interface() {
    Ref<TUIObject> clicked = GetClickedUI();
    if (!clicked) return 0;
    AnswerGameButtons(clicked, &TMiniTetris::GoMenu, &TMiniTetris::GoReplay);
    return 0;
}

int TMiniTetris::GoMenu() { return MiniGameGoMenu(); }

int TMiniTetris::GoReplay() { return MiniGameGoReplay(miniGamesState.MiniTetris); }

Ref<TMiniTetris> CreateMiniTetris() {
    auto screen = New<TMiniTetris>();
    // Captures nothing and looks the screen up when called, so it holds no reference to it. If no
    // such screen is there, the board is stopped directly, which keeps the hook from firing on
    // every update.
    miniGamesState.TTetrisGame.OnLose = [](TTetrisGame& board) {
        if (auto s = Cast<TMiniTetris>(miniGamesState.MiniTetris)) s->Lose();
        else board.StopGame();
    };
    // Stored before Init, so that whatever Init runs can already find the screen.
    miniGamesState.MiniTetris = screen;
    const MiniGameRow& row = MiniGameAt(kMiniTetris);
    screen->Init(row.screenId, row.folder);
    return screen;
}

// Covers the piece and board classes too, so one call registers the whole game.
void RegisterBlocksClasses() {
    RegisterBlocksPieceClasses();
    RegisterBlocksBoardClasses();
    ClassInfo& c = RegisterClassOf<TMiniTetris>("TMiniTetris", "TMiniGameBase");
    EG_FIELD(c, TMiniTetris, Game);
    EG_FIELD(c, TMiniTetris, LabelScore);
    EG_FIELD(c, TMiniTetris, LabelTime);
    EG_FIELD(c, TMiniTetris, LabelMatched);
}

}  // namespace eg

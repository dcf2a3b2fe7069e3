/*
 * Connects the mine-field board to its screen, labels and result pop-ups. OnSetup binds the scene
 * objects, hooks the board's win and lose callbacks and loads the tile pictures into the shared
 * miniGamesState.TMSTile. After that, OnPrepare zeroes the clock for a new game and OnUpdate
 * counts time and rewrites the labels from the board's counters. The end-of-game functions and the
 * static button handlers have no screen object at hand, so they reach the screen through
 * miniGamesState.MiniMineSweeper, which CreateMiniMineSweeper must have filled.
 */
#include "game/minigames/minefield_screen.h"

#include "engine/assets/image_functions.h"
#include "engine/base/folders.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/minigames_state.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// The play board's clue digits at 35 pixels: the small sizes are lost on a 48-pixel tile at half
// the design size.
constexpr int kNumberSize = 4;

// The name is joined straight onto BDir, so any separator between them has to be part of BDir.
Ref<TAppImage> LoadPicture(const std::string& name) { return LoadAppImage(baseState.BDir + name, -1, 0, 1, 1); }

// The screen is not updated under a result pop-up: its labels take the deciding click first.
void ShowFinalCounts() {
    // The record keeps the screen as its base type, so the cast is needed to reach UpdateLabels.
    if (auto screen = Cast<TMiniMineSweeper>(miniGamesState.MiniMineSweeper)) screen->UpdateLabels();
}

int WinMineField() {
    ShowFinalCounts();
    if (!miniGamesState.MiniSummary) return 0;
    // SetMiniGame must come before ShowPop: it works out the reward and re-arms the payment that
    // the pop-up's OnPrepare makes.
    miniGamesState.MiniSummary->SetMiniGame(miniGamesState.MiniMineSweeper, MiniGameAt(kMiniMineSweeper).summaryPicture);
    return ShowPop(miniGamesState.MiniSummary);
}

int LoseMineField() {
    ShowFinalCounts();
    if (!miniGamesState.MiniLose) return 0;
    // Replay on the lost pop-up goes to Source and does nothing while it is empty, so it is set
    // before the pop-up is shown.
    miniGamesState.MiniLose->Source = miniGamesState.MiniMineSweeper;
    return ShowPop(miniGamesState.MiniLose);
}

}  // namespace

const ClassInfo* TMiniMineSweeper::GetClass() const { return FindClass("TMiniMineSweeper"); }

int TMiniMineSweeper::OnSetup() {
    Game = Cast<TMineSweeperGame>(FindGameObject("Game"));
    if (Game) {
        // The callbacks capture nothing, so the board holds no reference back to the screen that
        // owns it.
        Game->OnWin = [] { WinMineField(); };
        Game->OnLose = [] { LoseMineField(); };
    }
    miniGamesState.TMSTile.Img[0] = LoadPicture("Mini_Mines/Tile-0.png");
    miniGamesState.TMSTile.Img[1] = LoadPicture("Mini_Mines/Tile-1.png");
    miniGamesState.TMSTile.Mine = LoadPicture("Mini_Mines/Mine.png");
    miniGamesState.TMSTile.Flag = LoadPicture("Mini_Mines/Flag.png");
    // Flag, mine and digits are centred, while the two tile pictures above keep the handle they
    // were loaded with.
    MidHandleAppImage(miniGamesState.TMSTile.Flag);
    MidHandleAppImage(miniGamesState.TMSTile.Mine);
    for (int n = 1; n <= 8; ++n) {
        // Slot n - 1 holds digit n: a clue of 3 loads "Set-0-Num-4-3.png" into slot 2. A clue of 0
        // has no slot.
        miniGamesState.TMSTile.NumberImg[size_t(n - 1)] = LoadPicture("MainGame/MosaicsData/Set-0-Num-" + std::to_string(kNumberSize) + "-" + std::to_string(n) + ".png");
        MidHandleAppImage(miniGamesState.TMSTile.NumberImg[size_t(n - 1)]);
    }
    TimeLabel = Cast<TUILabel>(FindGameObject("Label_Time"));
    // The scene names differ from the fields: the mines counter sits in "Label_Score" and the
    // moves counter in "Label_Matched".
    MinesLabel = Cast<TUILabel>(FindGameObject("Label_Score"));
    MovesLabel = Cast<TUILabel>(FindGameObject("Label_Matched"));
    // This binds Menu, Replay and Help; without it AnswerGameButtons would match no click.
    return OnSetupGameBase();
}

int TMiniMineSweeper::UpdateLabels() {
    if (TimeLabel) TimeLabel->SetText(GetTimeString());
    // The flags placed beside the mines they must cover.
    if (MinesLabel && Game) MinesLabel->SetText(std::to_string(Game->MarkedMines) + " / " + std::to_string(Game->Mines));
    // Without a board the moves read 0, while the mines label above keeps its old text.
    if (MovesLabel) MovesLabel->SetText(std::to_string(Game ? Game->Moves : 0));
    return 0;
}

int TMiniMineSweeper::OnPrepare() {
    // The clock is reset first so that the labels start at 00:00:00 and not at the last game's
    // time.
    PrepareTime();
    return UpdateLabels();
}

int TMiniMineSweeper::OnUpdate() {
    // Calling this on every update is fine: the profile's flag stops it after the first question,
    // and without a profile it tries again on the next update.
    AskTutorialOnce(kMiniMineSweeper);
    UpdateTime();
    return UpdateLabels();
}

int TMiniMineSweeper::Interface() {
    AnswerGameButtons(GetClickedUI(), &TMiniMineSweeper::GoMenu, &TMiniMineSweeper::GoReplay);
    return 0;
}

int TMiniMineSweeper::GoMenu() { return MiniGameGoMenu(); }

int TMiniMineSweeper::GoReplay() { return MiniGameGoReplay(miniGamesState.MiniMineSweeper); }

Ref<TMiniMineSweeper> CreateMiniMineSweeper() {
    auto s = New<TMiniMineSweeper>();
    const MiniGameRow& row = MiniGameAt(kMiniMineSweeper);
    s->Init(row.screenId, row.folder);
    // The win and lose handlers, Replay and the reward lookup all find the screen through this
    // slot.
    miniGamesState.MiniMineSweeper = s;
    return s;
}

void RegisterMineFieldClasses() {
    RegisterMineFieldBoardClasses();
    ClassInfo& c = RegisterClassOf<TMiniMineSweeper>("TMiniMineSweeper", "TMiniGameBase");
    // The reward code looks this field up by the name "Game" to read the board's counters.
    EG_FIELD(c, TMiniMineSweeper, Game);
    EG_FIELD(c, TMiniMineSweeper, MinesLabel);
    EG_FIELD(c, TMiniMineSweeper, TimeLabel);
    EG_FIELD(c, TMiniMineSweeper, MovesLabel);
}

}  // namespace eg

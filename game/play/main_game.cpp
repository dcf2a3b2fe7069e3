#include "game/play/main_game.h"

#include "game/play/play_state.h"
#include "game/profile/award_banner.h"
#include "game/profile/background.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_logic.h"

namespace eg {

TMainGame::TMainGame() = default;
TMainGame::~TMainGame() = default;

int TMainGame::OnUpdate() { return 0; }
int TMainGame::OnSetup() { return 0; }
int TMainGame::RegisterVariables() { return 0; }
int TMainGame::OnPrepare() { return 0; }
int TMainGame::Interface() { return 0; }
int TMainGame::SetupGame() { return 0; }
int TMainGame::SetupGameObjects() { return 0; }
int TMainGame::SetupUI() { return 0; }
int TMainGame::SetupTileFantoms() { return 0; }
int TMainGame::AddCashFunc() { return 0; }
int TMainGame::SetLevel(const Ref<TMosaicsLevel>&) { return 0; }
int TMainGame::SetGameState(int state) {
    State = state;
    return 0;
}
int TMainGame::AddCash(int) { return 0; }
std::string TMainGame::GetTimeSTring() { return {}; }
int TMainGame::GetCurrentInColorIndex() { return Level ? Level->CurrColor : 0; }
int TMainGame::DrawTutorialTileLighter(TMosaicsTile&) { return 0; }
int TMainGame::UpdateTime() { return 0; }
int TMainGame::UpdateCounter() { return 0; }
int TMainGame::UpdateGame() { return 0; }
int TMainGame::Update_BEGIN() { return 0; }
int TMainGame::Update_LOSE() { return 0; }
int TMainGame::Update_WIN() { return 0; }
int TMainGame::UpdateUI() { return 0; }
int TMainGame::PrepareBackground() { return 0; }
int TMainGame::PrepareBegin() { return 0; }
int TMainGame::PrepareDrawObjects() { return 0; }
int TMainGame::PrepareTutorial() { return 0; }
int TMainGame::GoNextTutorial() { return 0; }
int TMainGame::GoPrevTutorial() { return 0; }
int TMainGame::GoSkipTutorial() { return 0; }
int TMainGame::CalculateBackDims() { return 0; }
int TMainGame::SwitchOffLevel() { return 0; }
int TMainGame::isColorDone(int layer) { return isMosaicsColorDone(layer); }
int TMainGame::isAnyTileAnimating() { return 0; }
int TMainGame::isNewBackground() { return 0; }
int TMainGame::isWin() { return 0; }
int TMainGame::UseHint() { return 0; }
int TMainGame::Lose() { return 0; }
int TMainGame::Win() { return 0; }
int TMainGame::CheckMusic() { return 0; }
int TMainGame::CheatWin() { return 0; }
int TMainGame::OnMistakeDone() { return 0; }
int TMainGame::LoseStar() { return 0; }
int TMainGame::isTileAvailable_SHOW(int, int) { return 0; }
int TMainGame::isTileAvailable_BRAKE(int, int) { return 0; }
int TMainGame::LockColorChanging() {
    isColorChangingLocked = 1;
    return 0;
}
int TMainGame::UnLockColorChanging() {
    isColorChangingLocked = 0;
    return 0;
}

const ClassInfo* TMainGame::GetClass() const { return FindClass("TMainGame"); }

Ref<TMainGame> CreateMainGame() {
    auto screen = New<TMainGame>();
    screen->Init(1, "MainGame");
    playState.MainGame = screen;
    return screen;
}

void RegisterMainGameClass() { RegisterClassOf<TMainGame>("TMainGame", "TGameScreen"); }

}  // namespace eg

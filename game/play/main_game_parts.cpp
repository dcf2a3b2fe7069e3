/*
 * Gives the play screen's calls into its panels, displayers and effects empty bodies, so the
 * screen can make them in any order. The calls that return a value give a fixed one, whatever was
 * set or started before.
 */
#include "game/play/main_game_parts.h"

#include "game/play/main_game.h"

namespace eg::play {

void BindDisplayers(TMainGame&) {}
void BindEffects(TMainGame&) {}
void BindTileFantoms(TMainGame&) {}
void BindPanels(TMainGame&) {}
void SetupCashCaption() {}
// Full alpha on every read; SetNumbersAlpha stores nothing that could change it.
float NumbersAlpha(TMainGame&) { return 1.0f; }
void SetNumbersAlpha(TMainGame&, float) {}
void EnableTileFantoms(TMainGame&, bool) {}
void DisplayersSetLevel(TMainGame&, const Ref<TMosaicsLevel>&) {}
void EnableDisplayers(TMainGame&, bool) {}
void EnableTilesDisplayer(TMainGame&, bool) {}
void StartNumbersFadeIn(TMainGame&) {}
void HideBoard(TMainGame&) {}
// A state that waits for the fade-out passes at its first test.
bool isBoardHidden(TMainGame&) { return true; }
void StarsSetLevel(TMainGame&) {}
void DropStar(TMainGame&) {}
void ClearTileFantoms(TMainGame&) {}
void CreateTileFantom(TMainGame&, int, int, int) {}
void CreateTileFantom_Blow(TMainGame&, const Ref<TMosaicsTile>&, int) {}
// True at once, so nothing waits for ghosts.
bool isFantomsFinished(TMainGame&) { return true; }
void CreateFlyingHint(TMainGame&, const Ref<TMosaicsTile>&, int) {}
void ClearFlyingHints(TMainGame&) {}
void AddCashCaption(TMainGame&, int, int, int) {}

}  // namespace eg::play

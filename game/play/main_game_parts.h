#pragma once
// The play screen's calls into the panels, displayers and effects its screen file places in it,
// each doing nothing while that object is missing.
#include "platform/object.h"

namespace eg {

class TMainGame;
class TMosaicsLevel;
class TMosaicsTile;

namespace play {

// Binds the objects of those classes by their names in the screen file.
void BindDisplayers(TMainGame& game);
void BindEffects(TMainGame& game);
void BindTileFantoms(TMainGame& game);
void BindPanels(TMainGame& game);
void SetupCashCaption();
// The clue numbers' alpha (1 without numbers).
float NumbersAlpha(TMainGame& game);
void SetNumbersAlpha(TMainGame& game, float a);
void EnableTileFantoms(TMainGame& game, bool on);
void DisplayersSetLevel(TMainGame& game, const Ref<TMosaicsLevel>& level);
void EnableDisplayers(TMainGame& game, bool on);
void EnableTilesDisplayer(TMainGame& game, bool on);
// Starts the clue numbers' fade-in.
void StartNumbersFadeIn(TMainGame& game);
// Empty tiles and clue numbers fade out.
void HideBoard(TMainGame& game);
// Both have faded out.
bool isBoardHidden(TMainGame& game);
void StarsSetLevel(TMainGame& game);
void DropStar(TMainGame& game);
void ClearTileFantoms(TMainGame& game);
void CreateTileFantom(TMainGame& game, int r, int c, int delay);
void CreateTileFantom_Blow(TMainGame& game, const Ref<TMosaicsTile>& tile, int delay);
bool isFantomsFinished(TMainGame& game);
void CreateFlyingHint(TMainGame& game, const Ref<TMosaicsTile>& tile, int turn);
void ClearFlyingHints(TMainGame& game);
void AddCashCaption(TMainGame& game, int x, int y, int delay);

}  // namespace play
}  // namespace eg

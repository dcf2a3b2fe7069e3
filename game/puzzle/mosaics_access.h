#pragma once
// The puzzle's objects hold no references to their owners: tiles, clues, covers and the level reach
// the current logic (which is also the settings object) and the current level through these free
// functions. Size index -1 means the current level's size; a layer below 0 its current colour.
// Without a current logic or level they answer none, 0 or -1 and change nothing.
#include <vector>

#include "engine/values/rgb.h"
#include "game/puzzle/puzzle_images.h"

namespace eg {

class TMosaicsLogic;
class TMosaicsLevel;
class TMosaicsTile;

void SetCurrMosaicsLogic(const Ref<TMosaicsLogic>& logic);
void SetCurrMosaicsLevel(const Ref<TMosaicsLevel>& level);
Ref<TMosaicsLogic> GetMosaicsLogic();
Ref<TMosaicsLevel> GetCurrMosaicsLevel();

Ref<TRGB> GetMosaicsRGB(int i);
Ref<TAppImage> GetMosaicsNumberImage(int dark, int value, int size);
Ref<TAppImage> GetMosaicsTileImage(int size);
Ref<TAppImage> GetMosaicsDotImage(int size);
Ref<TAppImage> GetMosaicsXImage(int size);
Ref<TAppImage> GetMosaicsEmptyImage(int size);
int GetMosaicsTileWidth(int size);
int GetMosaics5Distance();
int GetMosaicsMoveTimeInterval();
float GetMosaicsNumberAlpha_Done();
float GetMosaicsNumberAlpha_AllDone();
float GetMosaicsNumberDistanceMultiplier();
int AreMosaicsZerosModeSensitive();

Ref<TMosaicsTile> GetOverMosaicsTile();
int GetMosaicsTileHoldingType();
int GetMosaicsTileHoldingNumber(const Ref<TMosaicsTile>& tile);
int isMosaicsTileHolded(const TMosaicsTile* tile);
int isMosaicsTilesHolded();
int isMosaicsTileColored(int r, int c);
int isMosaicsTileColoredUncovered(int r, int c);
void UncoverMosaicsTiles(int r, int c);

Ref<TMosaicsTile> GetMosaicsTile(int layer, int r, int c);
int GetMosaicsRows();
int GetMosaicsCols();
// Row or column first, then the layer (below 0: the current one).
void ClearMosaicsRow(int row, int layer);
void ClearMosaicsCol(int col, int layer);
int isMosaicsRowUncovered(int row, int layer);
int isMosaicsColUncovered(int col, int layer);
int isMosaicsColorDone(int layer);
// Always the current layer's row or column of that index.
int isMosaicsCurrColorRowDotted(int row);
int isMosaicsCurrColorColDotted(int col);

int isMosaicsHard();
int isMosaicsEasy();
// Red, green and blue all below 60.
int isMosaicsColorDark(const Ref<TRGB>& rgb);

}  // namespace eg

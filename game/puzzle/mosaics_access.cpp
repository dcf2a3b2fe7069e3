/*
 * Forwards questions and orders about the puzzle to the current logic or level, both kept in
 * puzzleState. The pointer is tested on every call, so a caller may ask before either is set and
 * gets a neutral answer. Difficulty is the exception: it comes from the player when there is one,
 * and from the logic otherwise.
 */
#include "game/puzzle/mosaics_access.h"

#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/puzzle_state.h"

namespace eg {

namespace {
// L() and V() lend raw pointers that hold no reference; use them within the call and do not store
// them, since the setters below can replace the object.
TMosaicsLogic* L() { return puzzleState.logic.get(); }
TMosaicsLevel* V() { return puzzleState.level.get(); }
// A negative layer becomes the level's current one: with CurrColor 2, layer -1 gives 2 while layer
// 0 stays 0. Without a level the negative value comes back unchanged, so callers test V() first.
int Layer(int layer) { return layer < 0 && V() ? V()->CurrColor : layer; }
}  // namespace

void SetCurrMosaicsLogic(const Ref<TMosaicsLogic>& logic) { puzzleState.logic = logic; }
void SetCurrMosaicsLevel(const Ref<TMosaicsLevel>& level) { puzzleState.level = level; }
Ref<TMosaicsLogic> GetMosaicsLogic() { return puzzleState.logic; }
Ref<TMosaicsLevel> GetCurrMosaicsLevel() { return puzzleState.level; }

Ref<TRGB> GetMosaicsRGB(int i) { return L() ? L()->Get_RGB(i) : nullptr; }
Ref<TAppImage> GetMosaicsNumberImage(int dark, int value, int size) {
    return L() ? L()->Get_NumberImage(dark, value, size) : nullptr;
}
Ref<TAppImage> GetMosaicsTileImage(int size) { return L() ? L()->Get_TileImage(size) : nullptr; }
Ref<TAppImage> GetMosaicsDotImage(int size) { return L() ? L()->Get_DotImage(size) : nullptr; }
Ref<TAppImage> GetMosaicsXImage(int size) { return L() ? L()->Get_XImage(size) : nullptr; }
Ref<TAppImage> GetMosaicsEmptyImage(int size) { return L() ? L()->Get_EmptyImage(size) : nullptr; }
int GetMosaicsTileWidth(int size) { return L() ? int(L()->Get_TileSize(size)) : 0; }
int GetMosaics5Distance() { return L() ? L()->Get_5Distance() : 0; }
int GetMosaicsMoveTimeInterval() { return L() ? L()->LineMoveTimeInterval : 0; }
// The two alphas and the distance multiplier fall back to usable non-zero values, so numbers drawn
// without a logic stay visible and spaced.
float GetMosaicsNumberAlpha_Done() { return L() ? L()->NumberAlphaWhenDone : 0.5f; }
float GetMosaicsNumberAlpha_AllDone() { return L() ? L()->NumberAlphaWhenAllDone : 0.1f; }
float GetMosaicsNumberDistanceMultiplier() { return L() ? L()->NumberDistanceMultiplier : 1.3f; }
int AreMosaicsZerosModeSensitive() { return L() ? L()->isZeroModeSensitive : 0; }

Ref<TMosaicsTile> GetOverMosaicsTile() { return L() ? L()->Over : nullptr; }
int GetMosaicsTileHoldingType() { return L() ? L()->GetHoldType() : 0; }
int GetMosaicsTileHoldingNumber(const Ref<TMosaicsTile>& tile) { return L() ? L()->GetTileHoldedNumber(tile) : 0; }
int isMosaicsTileHolded(const TMosaicsTile* tile) { return L() ? L()->isTileHolded(tile) : 0; }
int isMosaicsTilesHolded() { return L() && !L()->HoldedList.empty() ? 1 : 0; }
int isMosaicsTileColored(int r, int c) { return L() ? L()->isTileColored(r, c) : -1; }
int isMosaicsTileColoredUncovered(int r, int c) { return L() ? L()->isTileColoredUncovered(r, c) : 0; }
void UncoverMosaicsTiles(int r, int c) {
    if (L()) L()->UncoverTilesAtPosition(r, c);
}

Ref<TMosaicsTile> GetMosaicsTile(int layer, int r, int c) { return V() ? V()->TileAt(layer, r, c) : nullptr; }
int GetMosaicsRows() { return V() ? V()->Rows : 0; }
int GetMosaicsCols() { return V() ? V()->Cols : 0; }
void ClearMosaicsRow(int row, int layer) {
    if (V()) V()->ClearRow(Layer(layer), row);
}
void ClearMosaicsCol(int col, int layer) {
    if (V()) V()->ClearColumn(Layer(layer), col);
}
int isMosaicsRowUncovered(int row, int layer) { return V() ? V()->isRowUncovered(Layer(layer), row) : 0; }
int isMosaicsColUncovered(int col, int layer) { return V() ? V()->isColUncovered(Layer(layer), col) : 0; }
int isMosaicsColorDone(int layer) { return V() ? V()->isColorDone(layer) : 0; }

// Gives the same answer as isMosaicsRowUncovered(row, -1).
int isMosaicsCurrColorRowDotted(int row) { return V() ? V()->isRowUncovered(V()->CurrColor, row) : 0; }
int isMosaicsCurrColorColDotted(int col) { return V() ? V()->isColUncovered(V()->CurrColor, col) : 0; }

// With a player, hard needs a non-zero mode and no tutorial running: mode 1 with tutorial level 2
// is not hard. The logic's own isHard counts only when there is no player.
int isMosaicsHard() {
    if (!puzzlehost::HasProfile()) return L() && L()->isHard ? 1 : 0;
    return puzzlehost::ProfileMode() != 0 && puzzlehost::ProfileTutorialLevel() == 0 ? 1 : 0;
}

// The opposite of isMosaicsHard, but test it for non-zero only: in a non-zero mode it returns the
// tutorial level itself, so mode 1 with tutorial level 2 gives 2.
int isMosaicsEasy() {
    if (!puzzlehost::HasProfile()) return L() && L()->isHard ? 0 : 1;
    if (puzzlehost::ProfileMode() == 0) return 1;
    return puzzlehost::ProfileTutorialLevel();
}

// All three channels must be below 60: 59, 59, 59 is dark, 60, 0, 0 is not. No colour counts as
// not dark.
int isMosaicsColorDark(const Ref<TRGB>& rgb) {
    return rgb && rgb->r < 60 && rgb->g < 60 && rgb->b < 60 ? 1 : 0;
}

}  // namespace eg

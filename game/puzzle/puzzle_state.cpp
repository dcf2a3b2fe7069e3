/*
 * Holds the puzzle's shared record and passes the puzzle's outgoing calls through the hooks kept
 * in it. Each function tests its hook first, because calling an empty std::function throws, and
 * gives a fixed answer or does nothing when it is empty.
 */
#include "game/puzzle/puzzle_state.h"

#include "core/assert.h"
#include "core/state_records.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_access.h"

namespace eg {

PuzzleState puzzleState;
EG_STATE_RECORD(puzzleState);

void PuzzleState::Reset() {
    // The hooks are wired once from outside, so losing them here would leave the puzzle on its
    // quiet answers after a restart.
    ResetKeeping(*this, hooks);
}

namespace puzzlehost {
namespace {
PuzzleHooks& H() { return puzzleState.hooks; }
}  // namespace

int isTileAvailable_SHOW(int r, int c) { return H().isTileAvailable_SHOW ? H().isTileAvailable_SHOW(r, c) : 1; }
int isTileAvailable_BRAKE(int r, int c) { return H().isTileAvailable_BRAKE ? H().isTileAvailable_BRAKE(r, c) : 1; }
void AddCash(int n) {
    if (H().AddCash) H().AddCash(n);
}
void OnMistakeDone() {
    if (H().OnMistakeDone) H().OnMistakeDone();
}
void AddCashCaption(int x, int y, int delay) {
    if (H().AddCashCaption) H().AddCashCaption(x, y, delay);
}
void DrawTutorialTileLighter(TMosaicsTile& tile) {
    if (H().DrawTutorialTileLighter) H().DrawTutorialTileLighter(tile);
}
// A filled hook's answer is passed on as it is, even null; the current level steps in only for an
// empty hook.
Ref<TMosaicsLevel> PlayedLevel() { return H().PlayedLevel ? H().PlayedLevel() : GetCurrMosaicsLevel(); }
float BackTopScaleY() { return H().BackTopScaleY ? H().BackTopScaleY() : 3.0f; }
float BackLeftScaleX() { return H().BackLeftScaleX ? H().BackLeftScaleX() : 3.0f; }
void SetCounter(int counter) {
    if (H().SetCounter) H().SetCounter(counter);
}
void SetCounterTime(int ms) {
    if (H().SetCounterTime) H().SetCounterTime(ms);
}
bool HasProfile() { return H().HasProfile ? H().HasProfile() : false; }
int ProfileMode() { return H().ProfileMode ? H().ProfileMode() : 0; }
int ProfileTutorialLevel() { return H().ProfileTutorialLevel ? H().ProfileTutorialLevel() : 0; }
void AddStat(int index, int n) {
    // The limit is kStatsCount, 10, not the 8 named counters, so the spare indexes 8 and 9 pass
    // too. The second check keeps a bad index from the hook if the assert lets execution go on.
    EG_ASSERT(index >= 0 && index < kStatsCount);
    if (index < 0 || index >= kStatsCount) return;
    if (H().AddStat) H().AddStat(index, n);
}
int isRightMouseAvailable() { return H().isRightMouseAvailable ? H().isRightMouseAvailable() : 0; }
void Tile_Ok() {
    if (H().Tile_Ok) H().Tile_Ok();
}
void Tile_Wrong() {
    if (H().Tile_Wrong) H().Tile_Wrong();
}
}  // namespace puzzlehost

}  // namespace eg

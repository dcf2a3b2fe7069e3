/*
 * Answers the puzzle's questions to the game around it from plain fields, and books its sounds,
 * mistakes, captions and statistics in the same object, where they can be read back. Score and
 * star losses go to the current level instead and are dropped when there is none.
 */
#include "game/puzzle/puzzle_host.h"

#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/puzzle_state.h"

namespace eg {

int TPuzzleHost::isTileAvailable_SHOW(int, int) { return GateShow; }
int TPuzzleHost::isTileAvailable_BRAKE(int, int) { return GateBrake; }

void TPuzzleHost::AddCash(int n) {
    if (auto level = GetCurrMosaicsLevel()) level->Score += n;
}

void TPuzzleHost::OnMistakeDone() {
    ++MistakeCalls;
    if (auto level = GetCurrMosaicsLevel()) {
        level->SecondsForStars = 0;
        level->StarsLost += 1;
    }
}

void TPuzzleHost::AddCashCaption(int x, int y, int delay) { Captions.push_back({x, y, delay}); }
void TPuzzleHost::DrawTutorialTileLighter(TMosaicsTile&) {}
Ref<TMosaicsLevel> TPuzzleHost::PlayedLevel() { return GetCurrMosaicsLevel(); }
float TPuzzleHost::BackTopScaleY() { return BackTopScale; }
float TPuzzleHost::BackLeftScaleX() { return BackLeftScale; }

bool TPuzzleHost::HasProfile() { return ProfilePresent; }
int TPuzzleHost::ProfileMode() { return Mode; }
int TPuzzleHost::ProfileTutorialLevel() { return TutorialLevel; }

void TPuzzleHost::AddStat(int index, int n) {
    // Stats has STAT_Count entries, so index 7 is the last one taken and 8 is refused; without a
    // profile nothing is counted.
    if (!HasProfile() || index < 0 || index >= STAT_Count) return;
    Stats[size_t(index)] += n;
}

int TPuzzleHost::isRightMouseAvailable() { return RightMouseAvailable; }
void TPuzzleHost::Tile_Ok() { ++TileOkSounds; }
void TPuzzleHost::Tile_Wrong() { ++TileWrongSounds; }

TPuzzleHost& PuzzleHost() {
    // The host is made on first use, so callers get a valid reference even before SetPuzzleHost
    // has run.
    auto& host = PuzzleState::host;
    if (!host) host = New<TPuzzleHost>();
    return *host;
}

void SetPuzzleHost(const Ref<TPuzzleHost>& host) { PuzzleState::host = host ? host : New<TPuzzleHost>(); }

}  // namespace eg

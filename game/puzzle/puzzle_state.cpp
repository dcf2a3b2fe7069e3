#include "game/puzzle/puzzle_state.h"

#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/puzzle_host.h"

namespace eg {

void PuzzleState::Reset() {
    logic.reset();
    level.reset();
    host.reset();
    TileCoverA = 0.0f;
    dTileCoverA = 0.0f;
    EmptyTileAlpha = 1.0f;
    CrossImg = {};
    LineBack = {};
}

}  // namespace eg

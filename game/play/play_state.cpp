/*
 * Defines the shared record and resets it by assigning a fresh one.
 */
#include "game/play/play_state.h"

#include "core/state_records.h"

#include "game/play/main_game.h"

namespace eg {

PlayState playState;
EG_STATE_RECORD(playState);

void PlayState::Reset() { *this = PlayState(); }

}  // namespace eg

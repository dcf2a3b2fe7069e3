#include "game/play/play_state.h"

#include "game/play/main_game.h"

namespace eg {

PlayState playState;

void PlayState::Reset() { *this = PlayState(); }

}  // namespace eg

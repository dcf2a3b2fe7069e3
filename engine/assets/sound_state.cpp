#include "engine/assets/sound_state.h"

#include "engine/assets/sound.h"

namespace eg {

SoundState soundState;

void SoundState::Reset() { soundState = SoundState(); }

}  // namespace eg

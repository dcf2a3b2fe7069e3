/*
 * Holds the shared sound state record and restores its starting values.
 */
#include "engine/assets/sound_state.h"

#include "core/state_records.h"

#include "engine/assets/sound.h"

namespace eg {

SoundState soundState;
EG_STATE_RECORD(soundState);

void SoundState::Reset() {
    ResetKeeping(*this, LoaderHook);
}

}  // namespace eg

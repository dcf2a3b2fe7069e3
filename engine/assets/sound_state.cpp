#include "engine/assets/sound_state.h"

#include <utility>

#include "core/state_records.h"

#include "engine/assets/sound.h"

namespace eg {

SoundState soundState;
EG_STATE_RECORD(soundState);

void SoundState::Reset() {
    SoundLoaderHook loaderHook = std::move(LoaderHook);
    *this = SoundState();
    LoaderHook = std::move(loaderHook);
}

}  // namespace eg

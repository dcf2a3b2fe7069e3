/*
 * Keeps the frame record and finds screens by name.
 */
#include "game/frame/frame_state.h"

#include "core/state_records.h"

#include "engine/scene/screen.h"

namespace eg {

FrameState frameState;
EG_STATE_RECORD(frameState);

void FrameState::Reset() { *this = FrameState(); }

Ref<TAppScreen> GameScreenNamed(const std::string& global) {
    // Using find keeps an unknown name from adding an empty entry.
    auto it = frameState.GameScreens.find(global);
    return it == frameState.GameScreens.end() ? nullptr : it->second;
}

}  // namespace eg

/*
 * Defines the one shared runtimeState and resets it by assigning a freshly constructed value.
 */
#include "engine/core/runtime/runtime_state.h"

#include "engine/core/runtime/notices.h"

namespace eg {

RuntimeState runtimeState;

void RuntimeState::Reset() { runtimeState = RuntimeState(); }

}  // namespace eg

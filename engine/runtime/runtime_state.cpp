#include "engine/runtime/runtime_state.h"

#include "engine/runtime/notices.h"

namespace eg {

RuntimeState runtimeState;

void RuntimeState::Reset() { runtimeState = RuntimeState(); }

}  // namespace eg

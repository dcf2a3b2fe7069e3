#include "engine/runtime/runtime_state.h"

#include "core/state_records.h"

#include "engine/runtime/notices.h"

namespace eg {

RuntimeState runtimeState;
EG_STATE_RECORD(runtimeState);

void RuntimeState::Reset() { *this = RuntimeState(); }

}  // namespace eg

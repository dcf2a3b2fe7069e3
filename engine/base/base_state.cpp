#include "engine/base/base_state.h"

#include "core/state_records.h"

#include "engine/base/paths.h"

namespace eg {

BaseState baseState;
EG_STATE_RECORD(baseState);

void BaseState::Reset() { *this = BaseState(); }

}  // namespace eg

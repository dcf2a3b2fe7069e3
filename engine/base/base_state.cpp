#include "engine/base/base_state.h"

#include "engine/base/paths.h"

namespace eg {

BaseState baseState;

void BaseState::Reset() { baseState = BaseState(); }

}  // namespace eg

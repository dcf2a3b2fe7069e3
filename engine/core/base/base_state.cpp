/*
 * Holds the shared engine state; resetting assigns a freshly built object.
 */
#include "engine/core/base/base_state.h"

#include "engine/core/base/paths.h"

namespace eg {

BaseState baseState;

void BaseState::Reset() { baseState = BaseState(); }

}  // namespace eg

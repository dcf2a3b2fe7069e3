/*
 * Holds the shared online state record and resets it by assigning a fresh one.
 */
#include "game/online/online_state.h"

#include "core/state_records.h"

#include "game/online/newsletter.h"

namespace eg {

OnlineState onlineState;
EG_STATE_RECORD(onlineState);

void OnlineState::Reset() { *this = OnlineState(); }

}  // namespace eg

/*
 * Holds the single shellState record and resets it by assigning a default-built one.
 */
#include "game/shell/shell_state.h"

#include "core/state_records.h"

#include "game/shell/loading_screen.h"
#include "game/shell/splash_screen.h"

namespace eg {

ShellState shellState;
EG_STATE_RECORD(shellState);

void ShellState::Reset() { *this = ShellState(); }

}  // namespace eg

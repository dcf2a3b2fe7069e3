/*
 * Holds the runtime's one state record and resets it, sparing the console's commands and the
 * system font.
 */
#include "engine/runtime/runtime_state.h"

#include "core/state_records.h"

#include "engine/runtime/console.h"
#include "engine/runtime/consolecommands.h"
#include "engine/runtime/notices.h"
#include "platform/gfx/gfx.h"

namespace eg {

RuntimeState runtimeState;
EG_STATE_RECORD(runtimeState);

void RuntimeState::Reset() {
    ResetKeeping(*this, Console.Commands, MainLoop.SysFont);
}

}  // namespace eg

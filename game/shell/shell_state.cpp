#include "game/shell/shell_state.h"

#include "game/shell/loading_screen.h"
#include "game/shell/splash_screen.h"

namespace eg {

ShellState shellState;

void ShellState::Reset() { *this = ShellState(); }

}  // namespace eg

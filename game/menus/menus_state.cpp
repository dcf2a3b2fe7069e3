/*
 * Defines the menus' shared record; Reset assigns a freshly built one.
 */
#include "game/menus/menus_state.h"

#include "core/state_records.h"

namespace eg {

MenusState menusState;
EG_STATE_RECORD(menusState);

void MenusState::Reset() { *this = MenusState(); }

}  // namespace eg

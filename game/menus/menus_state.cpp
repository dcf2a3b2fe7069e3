#include "game/menus/menus_state.h"

namespace eg {

MenusState menusState;

void MenusState::Reset() { *this = MenusState(); }

}  // namespace eg

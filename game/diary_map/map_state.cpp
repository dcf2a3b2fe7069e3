#include "game/diary_map/map_state.h"

#include "engine/assets/image.h"
#include "game/diary_map/map_screen.h"

namespace eg {

MapState mapState;

void MapState::Reset() { *this = MapState(); }

}  // namespace eg

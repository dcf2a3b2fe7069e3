/*
 * Keeps the shared diary and map record and answers price lookups.
 */
#include "game/diary_map/map_state.h"

#include "core/state_records.h"

#include "engine/assets/image.h"
#include "game/diary_map/map_screen.h"

namespace eg {

MapState mapState;
EG_STATE_RECORD(mapState);

void MapState::Reset() { *this = MapState(); }

int MapState::UnlockPriceOf(int index) const {
    // The table's size also bounds the indices that BonusPrice receives.
    if (index < 0 || index >= int(UnlockPrice.size())) return 0;
    return BonusPrice ? BonusPrice(index) : UnlockPrice[size_t(index)];
}

}  // namespace eg

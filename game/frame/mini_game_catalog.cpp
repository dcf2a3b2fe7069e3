/*
 * Looks up a row with a range check; the fallback row is static, so the returned reference stays
 * valid either way.
 */
#include "game/frame/mini_game_catalog.h"

#include <string>

#include "core/assert.h"

namespace eg {

const MiniGameRow& MiniGameAt(int index) {
    static constexpr MiniGameRow kNone = {"", "", 0, "", "", "", "", 0, {0, nullptr, 0}, 0};
    EG_ASSERT_MSG(IsMiniGameIndex(index), "no mini-game of index " + std::to_string(index));
    if (IsMiniGameIndex(index)) return kMiniGameCatalog[size_t(index)];
    return kNone;
}

}  // namespace eg

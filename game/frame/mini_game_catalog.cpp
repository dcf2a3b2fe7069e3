#include "game/frame/mini_game_catalog.h"

#include <string>

#include "engine/base/errors.h"

namespace eg {

const MiniGameRow& MiniGameAt(int index) {
    static constexpr MiniGameRow kNone = {"", "", 0, "", "", "", "", 0, {0, nullptr, 0}, 0};
    if (IsMiniGameIndex(index)) return kMiniGameCatalog[size_t(index)];
    Error("no mini-game of index " + std::to_string(index));
    return kNone;
}

}  // namespace eg

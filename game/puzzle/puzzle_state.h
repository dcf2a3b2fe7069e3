#pragma once
// The puzzle's mutable globals in one record, so a test (or a new game) can start from scratch.
#include <array>

#include "game/puzzle/puzzle_images.h"
#include "platform/object.h"

namespace eg {

class TMosaicsLogic;
class TMosaicsLevel;
class TPuzzleHost;

struct PuzzleState {
    static inline Ref<TMosaicsLogic> logic;  // the current logic (the last one made or set)
    static inline Ref<TMosaicsLevel> level;  // the current level
    static inline Ref<TPuzzleHost> host;
    // The shared hover pulse and its target.
    static inline float TileCoverA = 0.0f;
    static inline float dTileCoverA = 0.0f;
    // Factor on the alpha of covered, dot and X faces of every tile.
    static inline float EmptyTileAlpha = 1.0f;
    // Cross images of finished clues [number size][0: one digit, 1: two digits].
    static inline std::array<std::array<Ref<TAppImage>, 2>, 6> CrossImg{};
    // Strips behind a hovered column's (0) and row's (1) clues.
    static inline std::array<Ref<TAppImage>, 2> LineBack{};

    static void Reset();
};

}  // namespace eg

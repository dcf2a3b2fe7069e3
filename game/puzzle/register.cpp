#include "game/puzzle/register.h"

#include "game/puzzle/mosaics_color.h"
#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_settings.h"
#include "game/puzzle/mosaics_tile.h"

namespace eg {

void RegisterPuzzleClasses() {
    // In the game's class order: settings, logic, clues, level, tile, covers, colour.
    RegisterMosaicsSettingsClass();
    RegisterMosaicsLogicClass();
    RegisterMosaicsNumberClasses();
    RegisterMosaicsLevelClass();
    RegisterMosaicsTileClass();
    RegisterMosaicsCoverClasses();
    RegisterMosaicsColorClass();
}

}  // namespace eg

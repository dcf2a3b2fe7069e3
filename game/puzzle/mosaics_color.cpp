/*
 * Enters the memberless colour class in the reflection registry under its name.
 */
#include "game/puzzle/mosaics_color.h"

namespace eg {

void RegisterMosaicsColorClass() { RegisterClassOf<TMosaicsColor>("TMosaicsColor", ""); }

}  // namespace eg

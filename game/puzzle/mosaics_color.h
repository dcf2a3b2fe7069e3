#pragma once
// TMosaicsColor: a class of the puzzle known to the reflection registry by its name, so a file may
// name it. It holds nothing: a level's colours are the TRGB records of its colour table.
#include "core/reflect.h"

namespace eg {

class TMosaicsColor : public Object {
    EG_REFLECT(TMosaicsColor)
};

void RegisterMosaicsColorClass();

}  // namespace eg

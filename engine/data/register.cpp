/*
 * Registers the data layer's classes through one call to each group's own registration function.
 */
#include "engine/data/data.h"

namespace eg {

void RegisterDataClasses() {
    RegisterBlockFileClass();
    RegisterBlockParserClasses();
    RegisterIniClasses();
    RegisterArrayClasses();
    RegisterTxtFileClass();
    RegisterTextTagClass();
    RegisterBoxedClasses();
}

}  // namespace eg

#include "engine/values/values.h"

namespace eg {

void RegisterValuesClasses() {
    RegisterDimClass();
    RegisterTFRClass();
    RegisterRGBClass();
}

}  // namespace eg

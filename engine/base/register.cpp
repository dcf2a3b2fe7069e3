/*
 * Registers the log, path and clock classes by calling each one's own registration function.
 */
#include "engine/base/register.h"

#include "engine/base/applog.h"
#include "engine/base/clock.h"
#include "engine/base/paths.h"

namespace eg {

void RegisterCoreBaseClasses() {
    RegisterAppLogClass();
    RegisterAppPathClass();
    RegisterDeltaTimeClass();
}

}  // namespace eg

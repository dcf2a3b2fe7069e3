/*
 * Registers the log, path and clock classes by calling each one's own registration function in
 * turn.
 */
#include "engine/core/base/register.h"

#include "engine/core/base/applog.h"
#include "engine/core/base/clock.h"
#include "engine/core/base/paths.h"

namespace eg {

void RegisterCoreBaseClasses() {
    RegisterAppLogClass();
    RegisterAppPathClass();
    RegisterDeltaTimeClass();
}

}  // namespace eg

/*
 * Registers the core service classes in one call: graphics settings, then timers, then pulsars.
 */
#include "engine/core/services/register.h"

#include "engine/core/services/display.h"
#include "engine/core/services/pulsars.h"
#include "engine/core/services/timers.h"

namespace eg {

void RegisterCoreServicesClasses() {
    RegisterGraphicsSettingsClass();
    RegisterTimerClasses();
    RegisterPulsarClasses();
}

}  // namespace eg

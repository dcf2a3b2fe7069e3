/*
 * Gathers the registration of three groups of classes, so that start-up needs one call.
 */
#include "engine/services/register.h"

#include "engine/services/display.h"
#include "engine/services/pulsars.h"
#include "engine/services/timers.h"

namespace eg {

void RegisterCoreServicesClasses() {
    RegisterGraphicsSettingsClass();
    RegisterTimerClasses();
    RegisterPulsarClasses();
}

}  // namespace eg

#include "engine/services/services_state.h"

#include "engine/values/dim.h"

namespace eg {

ServicesState servicesState;

void ServicesState::Reset() { servicesState = ServicesState(); }

}  // namespace eg

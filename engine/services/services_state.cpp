/*
 * Defines the one shared services record and its reset, which spares the notice hook.
 */
#include "engine/services/services_state.h"

#include "core/state_records.h"

#include "engine/values/dim.h"

namespace eg {

ServicesState servicesState;
EG_STATE_RECORD(servicesState);

void ServicesState::Reset() {
    ResetKeeping(*this, NoticeHook);
}

}  // namespace eg

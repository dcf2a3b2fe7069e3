/*
 * Defines the one shared record of value state and its reset, which spares the RecordsSource
 * wiring.
 */
#include "engine/values/values_state.h"

#include "core/state_records.h"

#include "engine/values/controller.h"
#include "engine/values/gradient.h"
#include "engine/values/track.h"
#include "engine/values/transform.h"

namespace eg {

ValuesState valuesState;
EG_STATE_RECORD(valuesState);

void ValuesState::Reset() {
    ResetKeeping(*this, RecordsSource);
}

}  // namespace eg

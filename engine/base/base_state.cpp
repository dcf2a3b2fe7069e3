#include "engine/base/base_state.h"

#include "core/state_records.h"

#include "engine/base/applog.h"
#include "engine/base/clock.h"
#include "engine/base/paths.h"

namespace eg {

BaseState baseState;
EG_STATE_RECORD(baseState);
// Made after the record, whose list of timers it joins.
Ref<TDeltaTime> deltaTime = TDeltaTime::Create(60.0f);

void BaseState::Reset() {
    ResetKeeping(*this, Sink, ScreenFolder);
    TDeltaTime.DeltaTList.AddLast(deltaTime);
}

}  // namespace eg

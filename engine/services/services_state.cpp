#include "engine/services/services_state.h"

#include <utility>

#include "core/state_records.h"

#include "engine/values/dim.h"

namespace eg {

ServicesState servicesState;
EG_STATE_RECORD(servicesState);

void ServicesState::Reset() {
    DisplayNoticeFn noticeHook = std::move(NoticeHook);
    *this = ServicesState();
    NoticeHook = std::move(noticeHook);
}

}  // namespace eg

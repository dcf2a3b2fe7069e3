#include "engine/ui/ui_state.h"

#include <utility>

#include "core/state_records.h"

namespace eg {

UIState uiState;
EG_STATE_RECORD(uiState);

void UIState::Reset() {
    UnknownHandlerHook keep = std::move(uiState.UnknownHandler);
    uiState = UIState();
    uiState.UnknownHandler = std::move(keep);
}

void SetUnknownHandlerHook(UnknownHandlerHook hook) { uiState.UnknownHandler = std::move(hook); }

}  // namespace eg

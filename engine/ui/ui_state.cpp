#include "engine/ui/ui_state.h"

#include "core/state_records.h"

namespace eg {

UIState uiState;
EG_STATE_RECORD(uiState);

void UIState::Reset() {
    UnknownHandlerHook keep = uiState.UnknownHandler;
    uiState = UIState();
    uiState.UnknownHandler = keep;
}

void SetUnknownHandlerHook(UnknownHandlerHook hook) { uiState.UnknownHandler = hook; }

}  // namespace eg

#include "engine/ui/ui_state.h"

namespace eg {

UIState uiState;

void UIState::Reset() {
    UnknownHandlerHook keep = uiState.UnknownHandler;
    uiState = UIState();
    uiState.UnknownHandler = keep;
}

void SetUnknownHandlerHook(UnknownHandlerHook hook) { uiState.UnknownHandler = hook; }

}  // namespace eg

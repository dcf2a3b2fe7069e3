/*
 * Holds the one shared widget state record; Reset restores its start values but keeps the
 * installed UnknownHandler.
 */
#include "engine/ui/ui_state.h"

#include <utility>

#include "core/state_records.h"

namespace eg {

UIState uiState;
EG_STATE_RECORD(uiState);

void UIState::Reset() { ResetKeeping(*this, UnknownHandler); }

void SetUnknownHandlerHook(UnknownHandlerHook hook) { uiState.UnknownHandler = std::move(hook); }

}  // namespace eg

/*
 * Defines the shared diary record and the reset that drops its diary.
 */
#include "game/diary_map/diary_state.h"

#include "core/state_records.h"

#include "game/diary_map/diary.h"

namespace eg {

DiaryState diaryState;
EG_STATE_RECORD(diaryState);

void DiaryState::Reset() { diaryState.Diary = nullptr; }

}  // namespace eg

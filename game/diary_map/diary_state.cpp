#include "game/diary_map/diary_state.h"

#include "game/diary_map/diary.h"

namespace eg {

DiaryState diaryState;

void DiaryState::Reset() { Diary = nullptr; }

}  // namespace eg

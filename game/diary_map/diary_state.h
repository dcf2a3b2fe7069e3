#pragma once
// The diary library's state record: the one diary screen the entry made. Reset() forgets it.
#include "core/object.h"

namespace eg {

class TDiary;

struct DiaryState {
    Ref<TDiary> Diary;
    void Reset();
};

extern DiaryState diaryState;

}  // namespace eg

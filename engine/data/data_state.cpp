#include "engine/data/data_state.h"

#include "core/state_records.h"

#include "engine/data/blockparser.h"
#include "engine/data/tagtexts.h"

namespace eg {

// Defined before the record, whose key starts as it.
const std::vector<int> DefaultEncriptionKeyWord = {17, 3, 29, 11, 5, 23, 13};
DataState dataState;
EG_STATE_RECORD(dataState);

void DataState::Reset() { *this = DataState(); }

}  // namespace eg

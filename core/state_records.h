#pragma once
// Each library keeps its changeable state in one record. A record registers how it goes back to its
// start values, so that one call puts every linked library back as it was at program start (what a
// test fixture needs between cases).
#include <tuple>
#include <utility>
#include <vector>

namespace eg {

using StateRecordReset = void (*)();

// rank: the record's library's place in the library order (EG_LAYER_RANK, set by the build for each
// library). Returns true, so that a file-scope constant can hold the registration.
bool RegisterStateRecord(const char* name, int rank, StateRecordReset reset);

// Resets every registered record, the highest library's first: a higher record lets go of the
// objects of lower libraries it holds before those libraries are reset.
void ResetStateRecords();

// The registered records' names in the order ResetStateRecords() resets them.
std::vector<const char*> StateRecordNames();

// Puts a record back to its start values except the given fields of it: the wiring set once at
// start or when classes register (hooks, the console's commands), which a reset must not undo.
template <class Record, class... Kept>
void ResetKeeping(Record& record, Kept&... kept) {
    std::tuple<Kept...> saved{std::move(kept)...};
    record = Record();
    std::apply([&](Kept&... value) { ((kept = std::move(value)), ...); }, saved);
}

}  // namespace eg

// Registers a library's record (an object with a Reset() member) from the file that defines it.
#define EG_STATE_RECORD(record)                                          \
    [[maybe_unused]] static const bool eg_state_record_##record##_ =     \
        ::eg::RegisterStateRecord(#record, EG_LAYER_RANK, [] { record.Reset(); })

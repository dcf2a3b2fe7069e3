#include "core/state_records.h"

#include <algorithm>
#include <vector>

#include "core/assert.h"

namespace eg {

namespace {

struct Entry {
    const char* name;
    int rank;
    StateRecordReset reset;
};

// Built on first use: records register from static initialisers in any order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool RegisterStateRecord(const char* name, int rank, StateRecordReset reset) {
    EG_ASSERT(name && reset);
    if (!name || !reset) return false;
    auto& entries = Entries();
    // Highest library first; records of one library keep the order they registered in.
    auto at = std::find_if(entries.begin(), entries.end(), [rank](const Entry& e) { return e.rank < rank; });
    entries.insert(at, Entry{name, rank, reset});
    return true;
}

void ResetStateRecords() {
    for (const Entry& e : Entries()) e.reset();
}

std::vector<const char*> StateRecordNames() {
    std::vector<const char*> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

}  // namespace eg

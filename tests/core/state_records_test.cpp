#include "core/state_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eg {
namespace {

std::vector<std::string> resets;

struct Record {
    const char* name;
    int value = 0;
    void Reset() {
        value = 0;
        resets.push_back(name);
    }
};

Record low{"low"}, middle{"middle"}, middleToo{"middleToo"}, high{"high"};

// Registered out of the library order, as static initialisers of several libraries may run.
const bool registered = RegisterStateRecord("middle", 5, [] { middle.Reset(); }) &&
                        RegisterStateRecord("low", 1, [] { low.Reset(); }) &&
                        RegisterStateRecord("high", 9, [] { high.Reset(); }) &&
                        RegisterStateRecord("middleToo", 5, [] { middleToo.Reset(); });

TEST(StateRecords, OneCallResetsEveryRecordOnceTheHighestLibraryFirst) {
    ASSERT_TRUE(registered);
    for (Record* r : {&low, &middle, &middleToo, &high}) r->value = 7;
    resets.clear();
    ResetStateRecords();
    EXPECT_EQ(resets, (std::vector<std::string>{"high", "middle", "middleToo", "low"}));
    for (Record* r : {&low, &middle, &middleToo, &high}) EXPECT_EQ(r->value, 0) << r->name;

    int count = 0;
    const char* const* names = StateRecordNames(&count);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(std::vector<std::string>(names, names + count), resets);
}

}  // namespace
}  // namespace eg

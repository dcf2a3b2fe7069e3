/*
 * Checks that one ResetStateRecords call runs the registered reset callbacks from the highest
 * level down to the lowest, and that ResetKeeping gives an object its defaults back except for the
 * members passed to it. Each fake record adds its name to a shared list when it is reset, so the
 * order of calls can be compared with the order StateRecordNames gives. That list has to be
 * cleared just before the call.
 */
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
    // The two records of level 5 keep the order they were registered in.
    EXPECT_EQ(resets, (std::vector<std::string>{"high", "middle", "middleToo", "low"}));
    for (Record* r : {&low, &middle, &middleToo, &high}) EXPECT_EQ(r->value, 0) << r->name;

    const std::vector<const char*> names = StateRecordNames();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), resets);
}

struct Wired {
    struct Part {
        int count = 0;
        std::string hook;
    };
    int value = 1;
    std::string hook;
    Part part;
};

TEST(StateRecords, AResetKeepsTheWiringItIsToldToKeepAndNothingElse) {
    Wired w;
    w.value = 5;
    w.hook = "kept";
    w.part.count = 9;
    w.part.hook = "kept too";
    // A kept member may sit inside a nested one: part.count falls from 9 to 0 while part.hook
    // beside it stays.
    ResetKeeping(w, w.hook, w.part.hook);
    EXPECT_EQ(w.value, 1);
    EXPECT_EQ(w.hook, "kept");
    EXPECT_EQ(w.part.count, 0);
    EXPECT_EQ(w.part.hook, "kept too");
}

}  // namespace
}  // namespace eg

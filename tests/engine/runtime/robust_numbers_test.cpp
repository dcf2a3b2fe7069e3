// Numbers given from outside (the console, global-variable files) that do not fit an int
// saturate; hexadecimal and binary ones are 32-bit patterns.
#include <climits>

#include "engine/data/inifile.h"
#include "tests/engine/runtime/runtime_fixture.h"

using namespace eg;
using namespace runtimetest;

namespace {

using OutsideNumbers = RuntimeTest;

// Sets registered int variables by name, through the console's SetGlobalVar command and through an
// ini block, and checks which int each text becomes. Decimal text out of range stops at INT_MAX or
// INT_MIN.
TEST_F(OutsideNumbers, RegisteredIntegersSaturate) {
    int flag = 0, count = 0;
    Register_BoolVar(&flag, "FPSCounterOn");
    Register_IntVar(&count, "Count");
    Console::Execute("SetGlobalVar FPSCounterOn 99999999999999999999");
    EXPECT_EQ(flag, INT_MAX);
    // $FFFFFFFF is the pattern of -1. A longer hexadecimal number also ends at all ones, not at
    // its low 32 bits. Reading stops at the first character that does not fit, so "12abc" gives
    // 12.
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"$FFFFFFFF", -1},
        {"$7fffffff", INT_MAX},
        {"$123456789ABCDEF0123", -1},
        {"-$10", -16},
        {"%1111111111111111111111111111111111111111", -1},
        {"%101", 5},
        {"12abc", 12},
    };
    for (const Case& c : cases) {
        Console::Execute(std::string("SetGlobalVar Count ") + c.text);
        EXPECT_EQ(count, c.value) << c.text;
    }
    auto section = CreateIniBlock("Vars");
    // "count" finds the variable registered as "Count", so case does not matter.
    section->params.AddLast(CreateIniParam("count", "-99999999999999999999999"));
    LoadGlobalVarValue(section);
    EXPECT_EQ(count, INT_MIN);
}

}  // namespace

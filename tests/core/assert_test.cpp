// Broken preconditions: the test build stops on them with the condition and its place; the shipped
// form hands the same line to the registered handler, or to stderr without one, and goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assert.h"
#include "core/list.h"
#include "tests/support/shipped_asserts.h"

using namespace eg;

namespace {

// Collect receives nothing but the message, so the reports go to this global; SetUp empties it, or
// one test would count another's.
std::vector<std::string> g_reported;
void Collect(const std::string& message) { g_reported.push_back(message); }

// The shipped form with a collecting handler; the previous handler comes back afterwards.
class ShippedForm : public ::testing::Test {
protected:
    // The current handler is read before it is replaced, otherwise TearDown would put Collect
    // back. The member shipped_ is constructed before SetUp and destroyed after TearDown, so it
    // covers both.
    void SetUp() override {
        previous_ = GetAssertHandler();
        SetAssertHandler(&Collect);
        g_reported.clear();
    }
    void TearDown() override { SetAssertHandler(previous_); }

    egtest::ShippedAsserts shipped_;
    AssertHandler previous_ = nullptr;
};

std::string At(int line) {
    std::string at = " at ";
    at += __FILE__;
    at += ':';
    at += std::to_string(line);
    return at;
}

TEST(Assert, TheTestBuildStopsOnABrokenPrecondition) {
    EXPECT_TRUE(AssertsAbort());
}

TEST(AssertDeathTest, ABrokenPreconditionAbortsNamingItsConditionAndPlace) {
    // In this style the death test runs the test program again in a new process, so the abort ends
    // that child and not this run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int index = 3;
    EXPECT_DEATH(EG_ASSERT(index < 2), "Assertion failed: index < 2 at .*assert_test\\.cpp:[0-9]+");
    EXPECT_DEATH(EG_ASSERT_MSG(index < 2, "no row " + std::to_string(index)),
                 "Assertion failed: index < 2 at .*assert_test\\.cpp:[0-9]+: no row 3");
}

TEST(AssertDeathTest, AListPositionOutsideTheListAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TList<std::string> list;
    list.AddLast("a");
    list.AddLast("b");
    // Two elements make 0 and 1 the valid positions: -1 lies below them, 2 is the first past the
    // end and 5 is well beyond.
    for (int i : {-1, 2, 5}) {
        SCOPED_TRACE(i);
        EXPECT_DEATH(list.ValueAtIndex(i), "Assertion failed: i >= 0 && i < Count\\(\\)");
    }
}

TEST_F(ShippedForm, ABrokenPreconditionIsReportedOnceAndTheCodeGoesOn) {
    const int index = 3;
    bool after = false;
    EG_ASSERT(index < 2);
    // Names the line just above, so the assertion and this line must stay together.
    const int line = __LINE__ - 1;
    EG_ASSERT_MSG(index != 3, "no row " + std::to_string(index));
    const int lineMsg = __LINE__ - 1;
    after = true;
    EXPECT_TRUE(after);
    // ASSERT stops the test here on a wrong count; the two lines below would otherwise index past
    // the end of the vector.
    ASSERT_EQ(g_reported.size(), 2u);
    EXPECT_EQ(g_reported[0], "Assertion failed: index < 2" + At(line));
    EXPECT_EQ(g_reported[1], "Assertion failed: index != 3" + At(lineMsg) + ": no row 3");
}

TEST_F(ShippedForm, AKeptPreconditionReportsNothingAndBuildsNoText) {
    int built = 0;
    // Counts its own calls: built stays 0 only if the macro evaluates the message expression after
    // the condition has failed.
    auto text = [&] {
        ++built;
        return std::string("never");
    };
    EG_ASSERT(1 + 1 == 2);
    EG_ASSERT_MSG(2 > 1, text());
    EXPECT_TRUE(g_reported.empty());
    EXPECT_EQ(built, 0);
}

TEST_F(ShippedForm, WithoutAHandlerTheReportGoesToStderr) {
    // TearDown still restores the handler saved in SetUp, so this removal lasts for this test
    // only.
    SetAssertHandler(nullptr);
    ::testing::internal::CaptureStderr();
    EG_ASSERT(false);
    const int line = __LINE__ - 1;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Assertion failed: false" + At(line) + "\n");
    EXPECT_TRUE(g_reported.empty());
}

TEST_F(ShippedForm, AListPositionOutsideTheListIsReportedAndAnswersAnEmptyValue) {
    TList<std::string> list;
    list.AddLast("a");
    list.AddLast("b");
    struct Case {
        int index;
        const char* value;
        bool reported;
    } cases[] = {{0, "a", false}, {1, "b", false}, {-1, "", true}, {2, "", true}, {7, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Cleared on each round, so the size below counts the reports of this one position: none
        // for 0 and 1, exactly one for the others.
        g_reported.clear();
        EXPECT_EQ(list.ValueAtIndex(c.index), c.value);
        EXPECT_EQ(g_reported.size(), c.reported ? 1u : 0u);
    }
}

}  // namespace

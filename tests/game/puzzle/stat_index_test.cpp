// A statistic's index from the puzzle is the puzzle's own constant: one outside the profile's
// counters is a fault of the caller, stopped in the test build and kept from the profile otherwise.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/statistics.h"
#include "tests/support/report_capture.h"
#include "tests/support/shipped_asserts.h"

using namespace eg;

namespace {

using Added = std::vector<std::pair<int, int>>;

// Records what reaches the host's counters; the previous hooks come back afterwards.
class StatIndex : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = puzzleState.hooks;
        puzzleState.hooks.AddStat = [this](int index, int n) { added.emplace_back(index, n); };
    }
    void TearDown() override { puzzleState.hooks = saved_; }

    Added added;

private:
    PuzzleHooks saved_;
};

using StatIndexDeathTest = StatIndex;

TEST_F(StatIndexDeathTest, AnIndexOutsideTheCountersStopsTheTestBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int index : {-1, kStatsCount}) {
        SCOPED_TRACE(index);
        EXPECT_DEATH(puzzlehost::AddStat(index, 1), "Assertion failed: index >= 0 && index < kStatsCount");
    }
}

TEST_F(StatIndex, AnIndexOutsideTheCountersIsReportedAndNeverReachesTheProfile) {
    egtest::ShippedAsserts shipped;
    egtest::ReportCapture reports;
    struct Case {
        int index;
        bool counted;
    } cases[] = {{STAT_LevelsWith4or5Mistakes, true}, {STAT_Stars, true}, {kStatsCount - 1, true},
                 {-1, false},                         {kStatsCount, false}, {kStatsCount + 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        added.clear();
        reports.Clear();
        puzzlehost::AddStat(c.index, 2);
        const Added expected = c.counted ? Added{{c.index, 2}} : Added{};
        EXPECT_EQ(added, expected);
        EXPECT_EQ(reports.Has("Assertion failed: index >= 0 && index < kStatsCount"), !c.counted);
    }
}

}  // namespace

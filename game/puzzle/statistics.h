#pragma once
// The profile's statistics counters, one row a counter. The row's position is the counter's index in
// TProfile::Stats and in the profile file's "Stats" line, so a row is only ever added at the end; the
// names are what award definitions name a counter by.
#include <array>

namespace eg {

enum {
    STAT_LevelsWith4or5Mistakes = 0,
    STAT_LevelsWithNoMistakes = 1,
    STAT_HintsUsed = 2,
    STAT_TilesUncovered = 3,
    STAT_TilesDoted = 4,
    STAT_MistakesDone = 5,
    STAT_CashEarned = 6,
    STAT_Stars = 7,
};

struct StatisticRow {
    int index;
    const char* name;
};

inline constexpr std::array<StatisticRow, 8> kStatistics = {{
    {STAT_LevelsWith4or5Mistakes, "LevelsWith4or5Mistakes"},
    {STAT_LevelsWithNoMistakes, "LevelsWithNoMistakes"},
    {STAT_HintsUsed, "HintsUsed"},
    {STAT_TilesUncovered, "TilesUncovered"},
    {STAT_TilesDoted, "TilesDoted"},
    {STAT_MistakesDone, "MistakesDone"},
    {STAT_CashEarned, "CashEarned"},
    {STAT_Stars, "Stars"},
}};

// The named counters.
inline constexpr int STAT_Count = int(kStatistics.size());
// The length of a profile's statistics array: the named counters and two spare.
inline constexpr int kStatsCount = STAT_Count + 2;

constexpr bool StatisticsInOrder() {
    for (size_t i = 0; i < kStatistics.size(); ++i)
        if (kStatistics[i].index != int(i)) return false;
    return true;
}
static_assert(StatisticsInOrder(), "a statistic's row stands at its index");

}  // namespace eg

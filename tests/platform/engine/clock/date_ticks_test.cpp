// Tick counts of civil dates: the year-one origin, the Unix epoch, leap years, the last moment.

#include "platform/engine/clock/date_ticks.hpp"

#include <gtest/gtest.h>

namespace {

namespace ticks = engine::ticks;

TEST(DateTicks, FixedPointsOfTheCalendar) {
    EXPECT_EQ(ticks::days_from_civil(1, 1, 1), 0);
    EXPECT_EQ(ticks::from_civil(1970, 1, 1), ticks::kUnixEpoch);
    // A well-known count: midnight starting 2024.
    EXPECT_EQ(ticks::from_civil(2024, 1, 1), 638'396'640'000'000'000);
    EXPECT_EQ(ticks::from_civil(9999, 12, 31, 23, 59, 59) + ticks::kPerSecond - 1, ticks::kMax);
}

TEST(DateTicks, DaysRoundTripThroughLeapYearsAndCenturies) {
    const ticks::CivilDate dates[] = {{1, 1, 1},     {1, 12, 31},  {4, 2, 29},    {100, 3, 1},    {400, 2, 29},
                                      {1900, 2, 28}, {1900, 3, 1}, {2000, 2, 29}, {2024, 12, 31}, {9999, 12, 31}};
    for (const auto& c : dates) {
        std::int64_t days = ticks::days_from_civil(c.year, c.month, c.day);
        ticks::CivilDate back = ticks::civil_from_days(days);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        // The next day is one more, across month and year ends alike.
        ticks::CivilDate next = ticks::civil_from_days(days + 1);
        EXPECT_EQ(ticks::days_from_civil(next.year, next.month, next.day), days + 1);
    }
    // 1900 is not a leap year, 2000 is.
    EXPECT_EQ(ticks::days_from_civil(1900, 3, 1) - ticks::days_from_civil(1900, 2, 28), 1);
    EXPECT_EQ(ticks::days_from_civil(2000, 3, 1) - ticks::days_from_civil(2000, 2, 28), 2);
    // Before year one the count goes negative: 31 December of year 0 is day -1.
    EXPECT_EQ(ticks::days_from_civil(0, 12, 31), -1);
}

TEST(DateTicks, UnixSecondsRoundTowardThePast) {
    EXPECT_EQ(ticks::to_unix_seconds(ticks::kUnixEpoch), 0);
    EXPECT_EQ(ticks::to_unix_seconds(ticks::kUnixEpoch + 1), 0);
    EXPECT_EQ(ticks::to_unix_seconds(ticks::kUnixEpoch - 1), -1);
    EXPECT_EQ(ticks::to_unix_seconds(0), -62'135'596'800);
    EXPECT_EQ(ticks::from_unix_seconds(1'700'000'000), ticks::kUnixEpoch + 17'000'000'000'000'000);
}

}  // namespace

// Local offsets from the zone rules (tests set TZ), and local date-times built on them.

#include "platform/engine/clock/time_zone.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/clock/date_ticks.hpp"
#include "platform/engine/clock/local_date_time.hpp"
#include "platform/engine/clock/wall_clock.hpp"

namespace {

namespace ticks = engine::ticks;
using engine::LocalDateTime;

// Checks offsets taken from time-zone rule strings and the local date-times built on them. A
// TimeZone gets its rules through set_rules and then answers in ticks, either for a UTC moment or
// for a local reading, where a daylight-saving change can make the reading ambiguous or
// impossible. LocalDateTime pairs the wall reading with the UTC moment, and its tests depend on
// telling the two apart.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// In these POSIX rules the sign is reversed, so EST5 means five hours behind UTC, and M3.2.0 is
// the second Sunday of March.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr std::int64_t kHour = 3600 * ticks::kPerSecond;

TEST(TimeZone, OffsetsFollowDaylightSavingInEachZone) {
    engine::TimeZone zone;
    zone.set_rules(kBerlin);
    struct Case {
        const char* tz;
        std::int64_t utc;
        std::int64_t offset;
    };
    const Case cases[] = {
        {kBerlin, ticks::from_civil(2024, 1, 15, 12), 1 * kHour},
        {kBerlin, ticks::from_civil(2024, 7, 15, 12), 2 * kHour},
        // The change happens at 01:00 UTC on the last Sunday of March.
        {kBerlin, ticks::from_civil(2024, 3, 31, 0, 59, 59), 1 * kHour},
        {kBerlin, ticks::from_civil(2024, 3, 31, 1), 2 * kHour},
        {kNewYork, ticks::from_civil(2024, 1, 15, 12), -5 * kHour},
        {kNewYork, ticks::from_civil(2024, 7, 15, 12), -4 * kHour},
        {"UTC0", ticks::from_civil(2024, 7, 15, 12), 0},
        {"<+0530>-5:30", ticks::from_civil(2024, 7, 15, 12), 5 * kHour + kHour / 2},
    };
    for (const Case& c : cases) {
        zone.set_rules(c.tz);
        EXPECT_EQ(zone.offset_at_utc(c.utc), c.offset) << c.tz;
    }
}

// The repeated 02:30 could be 00:30 UTC in summer time or 01:30 UTC in standard time; the one-hour
// offset picks the later.
TEST(TimeZone, RepeatedHourReadsAsStandardTimeAndSkippedHourUsesTheOffsetBefore) {
    engine::TimeZone zone;
    zone.set_rules(kBerlin);
    // 02:30 happens twice on 27 October 2024 and not at all on 31 March 2024.
    EXPECT_EQ(zone.offset_for_local(ticks::from_civil(2024, 10, 27, 2, 30)), 1 * kHour);
    // With the winter offset the missing 02:30 stands for 01:30 UTC, a moment that clocks in
    // Berlin show as 03:30.
    EXPECT_EQ(zone.offset_for_local(ticks::from_civil(2024, 3, 31, 2, 30)), 1 * kHour);
    EXPECT_EQ(zone.offset_for_local(ticks::from_civil(2024, 7, 1, 2, 30)), 2 * kHour);
    EXPECT_EQ(zone.offset_for_local(ticks::from_civil(2024, 12, 1, 2, 30)), 1 * kHour);
}

TEST(TimeZone, ChangingTzTakesEffectAtTheNextQuery) {
    engine::TimeZone zone;
    zone.set_rules("UTC0");
    const std::int64_t t = ticks::from_civil(2024, 7, 15, 12);
    // Asking before the change matters: an answer remembered from the old rules would show up in
    // the second query.
    EXPECT_EQ(zone.offset_at_utc(t), 0);
    zone.set_rules(kNewYork);
    EXPECT_EQ(zone.offset_at_utc(t), -4 * kHour);
}

TEST(LocalDateTime, NowIsTheWallClockReadInTheLocalZone) {
    engine::TimeZone zone;
    zone.set_rules(kBerlin);
    engine::WallClock clock;
    clock.freeze_at_utc_ticks(ticks::from_civil(2024, 7, 15, 12));
    LocalDateTime now = LocalDateTime::now(clock, zone);
    EXPECT_EQ(now.ticks(), ticks::from_civil(2024, 7, 15, 14));
    EXPECT_EQ(now.utc_ticks(), ticks::from_civil(2024, 7, 15, 12));
    clock.advance_seconds(90);
    EXPECT_DOUBLE_EQ(LocalDateTime::now(clock, zone).seconds_since(now), 90.0);
}

TEST(LocalDateTime, DifferencesAreBetweenWallReadings) {
    engine::TimeZone zone;
    zone.set_rules(kBerlin);
    // One real hour across the autumn change: the wall reading goes 02:30 CEST -> 02:30 CET.
    LocalDateTime before = LocalDateTime::from_utc(ticks::from_civil(2024, 10, 27, 0, 30), zone);
    LocalDateTime after = LocalDateTime::from_utc(ticks::from_civil(2024, 10, 27, 1, 30), zone);
    EXPECT_EQ(before.ticks(), after.ticks());
    // seconds_since subtracts the wall readings, so the real hour between the two moments vanishes
    // here and shows up in utc_ticks instead.
    EXPECT_EQ(after.seconds_since(before), 0.0);
    EXPECT_EQ(after.utc_ticks() - before.utc_ticks(), kHour);
}

TEST(TimeZone, TwoZonesInOneProcessKeepTheirOwnRulesAndLeaveTheProcessZoneAlone) {
    // Copies the value, since the pointer from getenv may go stale when the environment changes,
    // and keeps an unset TZ apart from an empty one.
    auto process_tz = []() -> std::optional<std::string> {
        const char* tz = std::getenv("TZ");
        return tz ? std::optional<std::string>(tz) : std::nullopt;
    };
    const auto before = process_tz();
    engine::TimeZone berlin, new_york;
    berlin.set_rules(kBerlin);
    new_york.set_rules(kNewYork);
    const std::int64_t t = ticks::from_civil(2024, 7, 15, 12);
    EXPECT_EQ(berlin.offset_at_utc(t), 2 * kHour);
    EXPECT_EQ(new_york.offset_at_utc(t), -4 * kHour);
    // Asked again after New York, so rules shared between the two objects would be caught.
    EXPECT_EQ(berlin.offset_at_utc(t), 2 * kHour);
    EXPECT_EQ(process_tz(), before);
}

}  // namespace

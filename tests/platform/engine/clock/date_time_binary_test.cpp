// The 64-bit date-time text of the saved exit time: its bit layout, round trips of local times
// across zones with daylight saving, each kind read as what it says, moments before year one in
// UTC, and unreadable text.

#include "platform/engine/clock/date_time_binary.hpp"

#include <gtest/gtest.h>

#include "platform/engine/clock/date_ticks.hpp"
#include "platform/engine/clock/time_zone.hpp"
#include "platform/engine/clock/wall_clock.hpp"

namespace {

namespace ticks = engine::ticks;
namespace bin = engine::date_time_binary;
using engine::LocalDateTime;

constexpr std::int64_t kHour = 3600 * ticks::kPerSecond;

TEST(DateTimeBinary, LocalTimeIsUtcTicksWithTheTopBitSet) {
    engine::TimeZone zone;
    zone.set_rules("<+02>-2");
    // 2024-01-01 02:00 local in UTC+2 is midnight UTC: 638396640000000000 ticks.
    LocalDateTime t = LocalDateTime::from_local(ticks::from_civil(2024, 1, 1, 2), zone);
    const std::int64_t stored = bin::to_binary(t);
    EXPECT_LT(stored, 0);
    const auto bits = static_cast<std::uint64_t>(stored);
    EXPECT_EQ(bits >> 62, 2u);  // local kind: bit 63 set, bit 62 clear
    EXPECT_EQ(bits & bin::kTicksMask, 638'396'640'000'000'000u);
    // Only a minus sign and digits.
    EXPECT_EQ(bin::to_text(t), "-8584975396854775808");
}

TEST(DateTimeBinary, LocalTimesRoundTripInTheirZoneAcrossDaylightSaving) {
    engine::TimeZone zone;
    zone.set_rules("UTC0");
    const char* zones[] = {"CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0",
                           "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "<-03>3", "UTC0"};
    const std::int64_t moments[] = {
        ticks::from_civil(2024, 1, 15, 9, 41, 7),    // winter
        ticks::from_civil(2024, 7, 15, 23, 59, 59),  // summer
        ticks::from_civil(2024, 3, 10, 3, 30),       // just after the spring change in New York
        ticks::from_civil(2024, 10, 6, 2, 45),       // just after the spring change at Lord Howe
        ticks::from_civil(1999, 12, 31, 23, 59, 59) + 1234567,
    };
    for (const char* tz : zones) {
        zone.set_rules(tz);
        for (std::int64_t m : moments) {
            LocalDateTime t = LocalDateTime::from_local(m, zone);
            auto back = bin::from_text(bin::to_text(t), zone);
            ASSERT_TRUE(back) << tz;
            EXPECT_EQ(back->ticks(), m) << tz;
        }
    }
}

TEST(DateTimeBinary, NowRoundTripsEvenInTheRepeatedHour) {
    engine::TimeZone zone;
    zone.set_rules("CET-1CEST,M3.5.0,M10.5.0/3");
    engine::WallClock clock;
    // Both readings of 02:30 on 27 October 2024 come back as written.
    for (int utc_hour : {0, 1}) {
        clock.freeze_at_utc_ticks(ticks::from_civil(2024, 10, 27, utc_hour, 30));
        LocalDateTime now = LocalDateTime::now(clock, zone);
        auto back = bin::from_text(bin::to_text(now), zone);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ticks(), ticks::from_civil(2024, 10, 27, 2, 30));
        EXPECT_EQ(back->utc_ticks(), now.utc_ticks());
    }
}

TEST(DateTimeBinary, ReadInAnotherZoneGivesTheSameInstant) {
    engine::TimeZone zone;
    zone.set_rules("CET-1CEST,M3.5.0,M10.5.0/3");
    LocalDateTime written = LocalDateTime::from_local(ticks::from_civil(2024, 7, 1, 18), zone);
    std::string text = bin::to_text(written);
    zone.set_rules("EST5EDT,M3.2.0,M11.1.0");
    auto read = bin::from_text(text, zone);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->utc_ticks(), written.utc_ticks());
    EXPECT_EQ(read->ticks(), ticks::from_civil(2024, 7, 1, 12));
}

// Another program may write the other kinds: a UTC time is the instant its ticks say, a local time
// (with or without the flag for the repeated hour) is UTC ticks shown in the zone, and a time of
// no stated kind is a wall reading in the device's zone.
TEST(DateTimeBinary, EachKindIsReadAsWhatItSays) {
    engine::TimeZone zone;
    zone.set_rules("EST5EDT,M3.2.0,M11.1.0");
    // 2024-01-15 12:00 UTC is 07:00 in New York's winter; 2024-07-15 12:00 UTC is 08:00 in its summer.
    struct Case {
        const char* kind;
        std::uint64_t flag;
        std::int64_t stored_ticks;
        std::int64_t utc, local;
    };
    const std::int64_t winter = ticks::from_civil(2024, 1, 15, 12), summer = ticks::from_civil(2024, 7, 15, 12);
    const Case cases[] = {
        {"utc", bin::kUtcKindBit, winter, winter, winter - 5 * kHour},
        {"utc", bin::kUtcKindBit, summer, summer, summer - 4 * kHour},
        {"local", bin::kLocalKindBit, winter, winter, winter - 5 * kHour},
        {"local, repeated hour", bin::kLocalKindBit | bin::kUtcKindBit, summer, summer, summer - 4 * kHour},
        {"unspecified", 0, winter - 5 * kHour, winter, winter - 5 * kHour},
        {"unspecified", 0, summer - 4 * kHour, summer, summer - 4 * kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto data = static_cast<std::int64_t>(static_cast<std::uint64_t>(c.stored_ticks) | c.flag);
        auto read = bin::from_text(std::to_string(data), zone);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->utc_ticks(), c.utc);
        EXPECT_EQ(read->ticks(), c.local);
    }
    // A UTC time past the year 9999 is no moment.
    EXPECT_FALSE(bin::from_binary(
        static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks::kMax + 1) | bin::kUtcKindBit), zone));
}

TEST(DateTimeBinary, ANegativeUtcCountIsStoredBelowTheCeilingAndReadBack) {
    engine::TimeZone zone;
    zone.set_rules("<+0130>-1:30");
    // 00:30 on 1 January of year 1, local, is 23:00 UTC on the last day of year 0.
    LocalDateTime t = LocalDateTime::from_local(30 * 60 * ticks::kPerSecond, zone);
    ASSERT_EQ(t.utc_ticks(), -kHour);
    const auto bits = static_cast<std::uint64_t>(bin::to_binary(t));
    EXPECT_EQ(bits >> 62, 2u);
    EXPECT_EQ(bits & bin::kTicksMask, static_cast<std::uint64_t>(bin::kTicksCeiling - kHour));
    auto back = bin::from_binary(bin::to_binary(t), zone);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ticks(), 30 * 60 * ticks::kPerSecond);
}

TEST(DateTimeBinary, TextThatIsNotAReadableMomentIsRejected) {
    engine::TimeZone zone;
    zone.set_rules("UTC0");
    const char* bad[] = {
        "", "abc", "12x", " -8584975396854775808", "-8584975396854775808 ", "+5", "99999999999999999999", "1.5"};
    for (const char* text : bad) EXPECT_FALSE(bin::from_text(text, zone)) << '"' << text << '"';
    // Local kind with a count past the year 9999.
    const auto past_end =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks::kMax + kHour) | bin::kLocalKindBit);
    EXPECT_FALSE(bin::from_binary(past_end, zone));
    // A count without a kind is taken as the wall reading it holds.
    auto plain = bin::from_text("12345", zone);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->ticks(), 12345);
}

}  // namespace

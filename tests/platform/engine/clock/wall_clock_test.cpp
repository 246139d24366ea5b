// The movable wall clock: stopped, shifted, moved on, and set from the environment.

#include "platform/engine/clock/wall_clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/engine/clock/date_ticks.hpp"
#include "platform/engine/clock/time_zone.hpp"
#include "platform/engine/clock/wall_clock.hpp"
#include "support/test_world.hpp"

namespace {

namespace ticks = engine::ticks;

// Checks a wall clock whose reading is a base, either a frozen moment or the system time, plus an
// offset in seconds. Freezing sets the base, set_offset_seconds replaces the offset and
// advance_seconds adds to it. The environment can supply both parts, and a refused value must
// leave the clock as it was. Environment variables belong to the whole process, so the tests that
// set them unset them at the end.
TEST(WallClock, StoppedClockReadsItsMomentPlusTheOffset) {
    engine::WallClock clock;
    clock.freeze_at_unix_seconds(1'700'000'000);
    EXPECT_TRUE(clock.frozen());
    EXPECT_EQ(clock.now_utc_ticks(), ticks::from_unix_seconds(1'700'000'000));
    clock.set_offset_seconds(600);
    EXPECT_EQ(clock.now_utc_ticks(), ticks::from_unix_seconds(1'700'000'600));
    clock.advance_seconds(-1200.5);
    // The offsets add up to 600 - 1200.5 = -600.5 s, which puts the clock at 1699999399.5, half a
    // second before 1699999400.
    EXPECT_EQ(clock.now_utc_ticks(), ticks::from_unix_seconds(1'699'999'400) - ticks::kPerSecond / 2);
    EXPECT_DOUBLE_EQ(clock.offset_seconds(), -600.5);
}

TEST(WallClock, RunningClockFollowsTheSystemClockShiftedByTheOffset) {
    engine::WallClock clock;
    clock.set_offset_seconds(-86'400);
    auto sys = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::int64_t expected = ticks::from_unix_seconds(sys.count() - 86'400);
    // Generous: only the day's shift matters here, not how long the line took.
    EXPECT_NEAR(static_cast<double>(clock.now_utc_ticks() - expected), 0.0, 60.0 * ticks::kPerSecond);
    clock.reset();
    EXPECT_FALSE(clock.frozen());
    EXPECT_EQ(clock.offset_seconds(), 0.0);
}

TEST(WallClock, EnvironmentStopsAndShiftsTheClockAndRejectsNonNumbers) {
    engine::WallClock clock;
    setenv(engine::WallClock::kFreezeVariable, "1700000000", 1);
    setenv(engine::WallClock::kOffsetVariable, "-30", 1);
    EXPECT_EQ(clock.configure_from_environment(), "");
    EXPECT_EQ(clock.now_utc_ticks(), ticks::from_unix_seconds(1'699'999'970));

    setenv(engine::WallClock::kOffsetVariable, "ten", 1);
    std::string error = clock.configure_from_environment();
    EXPECT_NE(error.find("DRIFT_GARAGE_CLOCK_OFFSET"), std::string::npos) << error;
    // The offset of the first, accepted configuration survives the refused one.
    EXPECT_EQ(clock.offset_seconds(), -30.0);
    unsetenv(engine::WallClock::kFreezeVariable);
    unsetenv(engine::WallClock::kOffsetVariable);
}

// The accepted range stops a day short of the end of year 9999: 253402214399 is 23:59:59 on 30
// December, so one more second of offset is refused. The sum of base and offset counts, which is
// why that error names the offset although the moment alone is accepted.
TEST(WallClock, EnvironmentValuesOutsideTheShownYearsAreRefusedAndLeaveTheClockAlone) {
    const struct {
        const char* at;      // DRIFT_GARAGE_WALL_CLOCK, or null
        const char* offset;  // DRIFT_GARAGE_CLOCK_OFFSET, or null
        const char* named;   // the variable the error names, or null when accepted
    } cases[] = {
        {"1e30", nullptr, engine::WallClock::kFreezeVariable},
        {"-62135596800", nullptr, engine::WallClock::kFreezeVariable},  // 0001-01-01, a day too early
        {"253402214399", nullptr, nullptr},                             // the last moment shown
        {"253402214399", "1", engine::WallClock::kOffsetVariable},
        {"1700000000", "-1e300", engine::WallClock::kOffsetVariable},
        {nullptr, "1e12", engine::WallClock::kOffsetVariable},  // from today, past year 9999
        {nullptr, "-86400", nullptr},
    };
    for (const auto& c : cases) {
        engine::WallClock clock;
        // A known starting moment, so that a clock changed by a refused setting can be told from
        // one left alone.
        clock.freeze_at_unix_seconds(1'000'000'000);
        // Both variables are set or unset on each pass, so a value from the previous case cannot
        // leak into this one.
        c.at ? setenv(engine::WallClock::kFreezeVariable, c.at, 1) : unsetenv(engine::WallClock::kFreezeVariable);
        c.offset ? setenv(engine::WallClock::kOffsetVariable, c.offset, 1)
                 : unsetenv(engine::WallClock::kOffsetVariable);
        const std::string error = clock.configure_from_environment();
        SCOPED_TRACE(std::string(c.at ? c.at : "-") + " / " + (c.offset ? c.offset : "-"));
        if (c.named) {
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
            // Holds for a refused offset too: a valid freeze value beside it must not be applied
            // on its own.
            EXPECT_EQ(clock.now_utc_ticks(), ticks::from_unix_seconds(1'000'000'000)) << "the clock is left alone";
        } else {
            EXPECT_EQ(error, "");
        }
    }
    unsetenv(engine::WallClock::kFreezeVariable);
    unsetenv(engine::WallClock::kOffsetVariable);
}

TEST(WallClock, TwoWorldsInOneProcessKeepTheirOwnClock) {
    testing_support::TestWorld a, b;
    auto& clock_a = a->service<engine::WallClock>();
    auto& clock_b = b->service<engine::WallClock>();
    clock_a.freeze_at_unix_seconds(1'700'000'000);
    clock_b.freeze_at_unix_seconds(1'700'000'000);
    clock_a.advance_seconds(600);
    EXPECT_EQ(clock_a.now_utc_ticks(), ticks::from_unix_seconds(1'700'000'600));
    EXPECT_EQ(clock_b.now_utc_ticks(), ticks::from_unix_seconds(1'700'000'000));
    // Releasing one clock must not thaw the other, which would happen if they shared state.
    clock_b.release();
    EXPECT_TRUE(clock_a.frozen());
}

}  // namespace

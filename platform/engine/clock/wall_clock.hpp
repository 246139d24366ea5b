#pragma once
// A device's wall clock (UTC), through the platform so tests and headless runs can move it:
// shift it by an offset, or stop it at a chosen moment. Each world has its own (a world service,
// the system clock until the app or a test moves it).

#include <atomic>
#include <cstdint>
#include <string>

namespace engine {

class WallClock {
public:
    // Now, in UTC ticks since 0001-01-01 (see date_ticks.hpp).
    std::int64_t now_utc_ticks() const;

    // Added to whatever the clock would read; negative sets it back.
    void set_offset_seconds(double seconds);
    double offset_seconds() const;
    // Stops the clock at a UTC moment (before the offset is added); it stays there until released.
    void freeze_at_utc_ticks(std::int64_t utc_ticks);
    void freeze_at_unix_seconds(double unix_seconds);
    void release();
    bool frozen() const { return frozen_.load(); }
    // Moves the clock on (or back) by changing its offset.
    void advance_seconds(double seconds);
    // The system clock, no offset.
    void reset();

    // The clock stays within the years the saved date-times can show (0001-01-02 to 9999-12-30 UTC,
    // a day inside either end so every time zone can), in Unix seconds.
    static constexpr double kFirstUnixSeconds = -62'135'510'400;
    static constexpr double kLastUnixSeconds = 253'402'214'399;

    // Reads DRIFT_GARAGE_WALL_CLOCK (Unix seconds: stop the clock there) and DRIFT_GARAGE_CLOCK_OFFSET
    // (seconds to shift it). Returns an error message for a value that is not a number or that puts
    // the clock outside those years (the clock is then left as it was), else empty.
    std::string configure_from_environment();
    static constexpr const char* kFreezeVariable = "DRIFT_GARAGE_WALL_CLOCK";
    static constexpr const char* kOffsetVariable = "DRIFT_GARAGE_CLOCK_OFFSET";

private:
    std::atomic<std::int64_t> offset_ticks_{0};
    std::atomic<std::int64_t> frozen_at_{0};
    std::atomic<bool> frozen_{false};
};

// Seconds to 100 ns ticks, rounded to the nearest tick.
std::int64_t seconds_to_ticks(double seconds);

}  // namespace engine

#pragma once
// The device's local time zone, read through the C library's TZ rules (the TZ variable, else
// the system zone), so tests can switch zones and daylight saving applies as on a phone.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class TimeZone {
public:
    // The UTC offset in force at a UTC moment, in ticks (local = UTC + offset).
    std::int64_t offset_at_utc(std::int64_t utc_ticks) const;
    // The offset that turns a local wall time into UTC. In the hour a clock repeats when daylight
    // saving ends, the later (standard) reading is taken; in the hour skipped when it starts, the
    // offset from before the change.
    std::int64_t offset_for_local(std::int64_t local_ticks) const;

    // Switches the zone rules (a TZ value such as "Europe/Berlin" or "CET-1CEST,M3.5.0,M10.5.0/3");
    // empty goes back to the system zone. Returns the previous TZ value ("" when unset).
    std::string set_rules(std::string_view tz);

private:
    mutable std::mutex mutex_;
};

// The zone the game reads.
TimeZone& time_zone();

}  // namespace engine

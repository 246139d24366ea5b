#pragma once
// A device's local time zone, read through the C library's TZ rules, so daylight saving applies
// as on a phone. Each zone keeps its own rules (a TZ value; empty: the process's own zone), so two
// worlds in one process can sit in different zones; tests switch a zone's rules freely.

#include <cstdint>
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
    // empty goes back to the process's zone. Takes effect at the next query. Returns the previous
    // rules ("" for the process's zone).
    std::string set_rules(std::string_view tz);
    const std::string& rules() const { return rules_; }

private:
    std::string rules_;
};

}  // namespace engine

#pragma once
// A local date-time: the wall-clock reading in the device's zone, with the UTC offset it was
// read under. Two local date-times subtract by their wall readings, offsets ignored, the way
// the phone's date-time type does.

#include <cstdint>

namespace engine {

class WallClock;
class TimeZone;

class LocalDateTime {
public:
    LocalDateTime() = default;
    // Now, from a wall clock read in a zone (a world's services).
    static LocalDateTime now(const WallClock& clock, const TimeZone& zone);
    // The local reading of a UTC moment under the zone's rules.
    static LocalDateTime from_utc(std::int64_t utc_ticks, const TimeZone& zone);
    // A wall reading; its offset comes from the zone's rules for that reading.
    static LocalDateTime from_local(std::int64_t local_ticks, const TimeZone& zone);

    // Wall reading, ticks since 0001-01-01 00:00 local.
    std::int64_t ticks() const { return ticks_; }
    std::int64_t utc_offset_ticks() const { return offset_; }
    std::int64_t utc_ticks() const { return ticks_ - offset_; }

    // Seconds from `earlier` to this reading.
    double seconds_since(const LocalDateTime& earlier) const;

    bool operator==(const LocalDateTime&) const = default;

private:
    LocalDateTime(std::int64_t ticks, std::int64_t offset) : ticks_(ticks), offset_(offset) {}
    std::int64_t ticks_ = 0;
    std::int64_t offset_ = 0;
};

}  // namespace engine

// Local date-times from the wall clock and the zone.
#include "platform/engine/clock/local_date_time.hpp"

#include "platform/engine/clock/date_ticks.hpp"
#include "platform/engine/clock/time_zone.hpp"
#include "platform/engine/clock/wall_clock.hpp"

namespace engine {

// Pairs a wall reading with its UTC offset, both in ticks. now() goes through from_utc(), which
// adds the zone's offset; from_local() keeps the reading and only looks the offset up.
LocalDateTime LocalDateTime::now(const WallClock& clock, const TimeZone& zone) {
    return from_utc(clock.now_utc_ticks(), zone);
}

LocalDateTime LocalDateTime::from_utc(std::int64_t utc_ticks, const TimeZone& zone) {
    const std::int64_t offset = zone.offset_at_utc(utc_ticks);
    return {utc_ticks + offset, offset};
}

LocalDateTime LocalDateTime::from_local(std::int64_t local_ticks, const TimeZone& zone) {
    return {local_ticks, zone.offset_for_local(local_ticks)};
}

double LocalDateTime::seconds_since(const LocalDateTime& earlier) const {
    // Subtracting as integers first keeps single ticks that a double could not hold in a full
    // date.
    return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(ticks::kPerSecond);
}

}  // namespace engine

// Local offsets from the C library's zone rules.
#include "platform/engine/clock/time_zone.hpp"

#include <cstdlib>
#include <ctime>

#include "platform/engine/clock/date_ticks.hpp"

namespace engine {

std::int64_t TimeZone::offset_at_utc(std::int64_t utc_ticks) const {
    std::lock_guard lock(mutex_);
    // A changed TZ takes effect at the next query, as when the player changes the phone's zone.
    tzset();
    const std::time_t t = static_cast<std::time_t>(ticks::to_unix_seconds(utc_ticks));
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * ticks::kPerSecond;
}

std::int64_t TimeZone::offset_for_local(std::int64_t local_ticks) const {
    // Offsets in force a day either side bracket any change near this wall time.
    const std::int64_t before = offset_at_utc(local_ticks - ticks::kPerDay);
    const std::int64_t after = offset_at_utc(local_ticks + ticks::kPerDay);
    if (offset_at_utc(local_ticks - after) == after) return after;
    return before;
}

std::string TimeZone::set_rules(std::string_view tz) {
    std::lock_guard lock(mutex_);
    const char* old = std::getenv("TZ");
    std::string previous = old ? old : "";
    if (tz.empty())
        unsetenv("TZ");
    else
        setenv("TZ", std::string(tz).c_str(), 1);
    tzset();
    return previous;
}

TimeZone& time_zone() {
    static TimeZone zone;
    return zone;
}

}  // namespace engine

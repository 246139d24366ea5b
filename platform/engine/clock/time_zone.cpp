// Local offsets from the C library's zone rules.
#include "platform/engine/clock/time_zone.hpp"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>

#include "platform/engine/clock/date_ticks.hpp"

namespace engine {

namespace {
// The C library keeps one set of zone rules for the whole process: every zone reads it under
// this lock, with its own rules put in for the read and the process's put back after.
std::mutex& rules_mutex() {
    static std::mutex m;
    return m;
}
}  // namespace

std::int64_t TimeZone::offset_at_utc(std::int64_t utc_ticks) const {
    std::lock_guard lock(rules_mutex());
    std::optional<std::string> process_tz;
    if (!rules_.empty()) {
        if (const char* old = std::getenv("TZ")) process_tz = old;
        setenv("TZ", rules_.c_str(), 1);
    }
    // A changed TZ takes effect at the next query, as when the player changes the phone's zone.
    tzset();
    const std::time_t t = static_cast<std::time_t>(ticks::to_unix_seconds(utc_ticks));
    std::tm local{};
    const bool ok = localtime_r(&t, &local) != nullptr;
    if (!rules_.empty()) {
        if (process_tz)
            setenv("TZ", process_tz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    return ok ? static_cast<std::int64_t>(local.tm_gmtoff) * ticks::kPerSecond : 0;
}

std::int64_t TimeZone::offset_for_local(std::int64_t local_ticks) const {
    // Offsets in force a day either side bracket any change near this wall time.
    const std::int64_t before = offset_at_utc(local_ticks - ticks::kPerDay);
    const std::int64_t after = offset_at_utc(local_ticks + ticks::kPerDay);
    if (offset_at_utc(local_ticks - after) == after) return after;
    return before;
}

std::string TimeZone::set_rules(std::string_view tz) {
    std::string previous = std::move(rules_);
    rules_ = std::string(tz);
    return previous;
}

}  // namespace engine

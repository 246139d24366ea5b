// The movable wall clock.
#include "platform/engine/clock/wall_clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "platform/engine/clock/date_ticks.hpp"

namespace engine {

// Gives UTC time in ticks from either the system clock or a frozen moment, plus a movable offset.
// Freezing and shifting are independent: advance_seconds() moves a frozen clock too, and release()
// leaves the offset in place, while reset() clears both. Seconds are converted to ticks here,
// rounded to the nearest one. The environment can set both at start-up.
std::int64_t seconds_to_ticks(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(ticks::kPerSecond)));
}

std::int64_t WallClock::now_utc_ticks() const {
    std::int64_t base = 0;
    if (frozen_.load()) {
        base = frozen_at_.load();
    } else {
        using Tick = std::chrono::duration<std::int64_t, std::ratio<1, ticks::kPerSecond>>;
        auto since_epoch = std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
        base = ticks::kUnixEpoch + since_epoch.count();
    }
    return base + offset_ticks_.load();
}

void WallClock::set_offset_seconds(double seconds) {
    offset_ticks_.store(seconds_to_ticks(seconds));
}

double WallClock::offset_seconds() const {
    return static_cast<double>(offset_ticks_.load()) / static_cast<double>(ticks::kPerSecond);
}

void WallClock::freeze_at_utc_ticks(std::int64_t utc_ticks) {
    // The moment is stored before the flag, so a reader that sees the flag also finds the new
    // moment.
    frozen_at_.store(utc_ticks);
    frozen_.store(true);
}

void WallClock::freeze_at_unix_seconds(double unix_seconds) {
    freeze_at_utc_ticks(ticks::kUnixEpoch + seconds_to_ticks(unix_seconds));
}

void WallClock::release() {
    frozen_.store(false);
}

void WallClock::advance_seconds(double seconds) {
    // Adds to the offset in one atomic step, so simultaneous advances are not lost; 1.5 seconds
    // adds 15,000,000 ticks.
    offset_ticks_.fetch_add(seconds_to_ticks(seconds));
}

void WallClock::reset() {
    frozen_.store(false);
    offset_ticks_.store(0);
}

namespace {
bool parse_seconds(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    // The whole text must be a finite number: an empty string, "12x", "nan" and "1e400" are all
    // refused.
    return end != text && *end == '\0' && std::isfinite(out);
}
}  // namespace

std::string WallClock::configure_from_environment() {
    auto in_years = [](double unix_seconds) {
        return unix_seconds >= kFirstUnixSeconds && unix_seconds <= kLastUnixSeconds;
    };
    const std::string years = " (within years 1 to 9999)";
    double at = 0, off = 0;
    const char* at_text = std::getenv(kFreezeVariable);
    const char* off_text = std::getenv(kOffsetVariable);
    const bool freeze = at_text && *at_text, shift = off_text && *off_text;
    if (freeze && (!parse_seconds(at_text, at) || !in_years(at)))
        return std::string(kFreezeVariable) + " needs Unix seconds" + years + ", not '" + at_text + "'";
    if (shift) {
        // The new offset replaces the old one, so the range check starts from the clock without
        // its present offset, or from the freeze moment about to be set.
        const double base =
            freeze ? at : static_cast<double>(ticks::to_unix_seconds(now_utc_ticks())) - offset_seconds();
        if (!parse_seconds(off_text, off) || !in_years(base + off))
            return std::string(kOffsetVariable) + " needs seconds that keep the clock" + years + ", not '" + off_text +
                   "'";
    }
    // Both values have been checked by now, so a bad one leaves the clock untouched. An empty
    // result means success, also when neither variable is set.
    if (freeze) freeze_at_unix_seconds(at);
    if (shift) set_offset_seconds(off);
    return {};
}

}  // namespace engine

// The movable wall clock.
#include "platform/engine/clock/wall_clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "platform/engine/clock/date_ticks.hpp"

namespace engine {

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
    return end != text && *end == '\0' && std::isfinite(out);
}
}  // namespace

std::string WallClock::configure_from_environment() {
    double v = 0;
    if (const char* at = std::getenv(kFreezeVariable); at && *at) {
        if (!parse_seconds(at, v)) return std::string(kFreezeVariable) + " needs Unix seconds, not '" + at + "'";
        freeze_at_unix_seconds(v);
    }
    if (const char* off = std::getenv(kOffsetVariable); off && *off) {
        if (!parse_seconds(off, v)) return std::string(kOffsetVariable) + " needs seconds, not '" + off + "'";
        set_offset_seconds(v);
    }
    return {};
}

}  // namespace engine

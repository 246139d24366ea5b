// Writing and reading the 64-bit date-time form.
#include "platform/engine/clock/date_time_binary.hpp"

#include <charconv>

#include "platform/engine/clock/date_ticks.hpp"

namespace engine::date_time_binary {

std::int64_t to_binary(const LocalDateTime& t) {
    std::int64_t utc = t.utc_ticks();
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalKindBit);
}

std::optional<LocalDateTime> from_binary(std::int64_t data, const TimeZone& zone) {
    const std::uint64_t bits = static_cast<std::uint64_t>(data);
    std::int64_t t = static_cast<std::int64_t>(bits & kTicksMask);
    if ((bits & kLocalKindBit) == 0) {
        if (t > ticks::kMax) return std::nullopt;
        // A UTC time is the instant its ticks count, shown in the zone.
        if ((bits & kUtcKindBit) != 0) return LocalDateTime::from_utc(t, zone);
        // A time of no stated kind is taken as a wall reading in the device's zone: what a program
        // that wrote the phone's clock reading without its zone meant.
        return LocalDateTime::from_local(t, zone);
    }
    // Local, with or without the flag for the repeated hour: UTC ticks. Counts just below the
    // ceiling are moments shortly before year 1 in UTC.
    if (t > kTicksCeiling - ticks::kPerDay) t -= kTicksCeiling;
    LocalDateTime local = LocalDateTime::from_utc(t, zone);
    if (local.ticks() < 0 || local.ticks() > ticks::kMax) return std::nullopt;
    return local;
}

std::string to_text(const LocalDateTime& t) {
    return std::to_string(to_binary(t));
}

std::optional<LocalDateTime> from_text(std::string_view text, const TimeZone& zone) {
    std::int64_t data = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, data);
    if (text.empty() || ec != std::errc{} || p != end) return std::nullopt;
    return from_binary(data, zone);
}

}  // namespace engine::date_time_binary

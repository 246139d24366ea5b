#pragma once
// Date-times as counts of 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian).

#include <cstdint>

namespace engine::ticks {

inline constexpr std::int64_t kPerSecond = 10'000'000;
inline constexpr std::int64_t kPerDay = 86'400 * kPerSecond;
// 1970-01-01 00:00:00, the Unix epoch.
inline constexpr std::int64_t kUnixEpoch = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999, the last representable moment.
inline constexpr std::int64_t kMax = 3'155'378'975'999'999'999;

// Whole seconds since the Unix epoch, rounded toward the past.
inline constexpr std::int64_t to_unix_seconds(std::int64_t t) {
    std::int64_t d = t - kUnixEpoch;
    std::int64_t s = d / kPerSecond;
    return (d % kPerSecond < 0) ? s - 1 : s;
}
inline constexpr std::int64_t from_unix_seconds(std::int64_t s) {
    return kUnixEpoch + s * kPerSecond;
}

// Days since 0001-01-01 for a civil date (month 1-12), and back.
std::int64_t days_from_civil(std::int64_t year, int month, int day);
struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};
CivilDate civil_from_days(std::int64_t days);

// Ticks of a civil date and time of day.
std::int64_t from_civil(std::int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace engine::ticks

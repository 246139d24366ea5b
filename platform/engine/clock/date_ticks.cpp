// Civil-date arithmetic for tick counts (days-from-civil in the proleptic Gregorian calendar).
#include "platform/engine/clock/date_ticks.hpp"

namespace engine::ticks {

namespace {
// Days from 0000-03-01 to 0001-01-01 in the era arithmetic below.
constexpr std::int64_t kDaysToYearOne = 306;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    // Division in C++ truncates toward zero; this rounds down. For -1 and 400 it gives 0 - 1 = -1,
    // so dates before year 0 land in the right era.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

std::int64_t days_from_civil(std::int64_t year, int month, int day) {
    // Years are counted from March, which puts the leap day at the very end.
    year -= month <= 2;
    const std::int64_t era = floor_div(year, 400);
    const std::int64_t yoe = year - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    // The fraction gives the days before month mp, with March as 0: April gives 31, May 61.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - kDaysToYearOne;
}

CivilDate civil_from_days(std::int64_t days) {
    days += kDaysToYearOne;
    const std::int64_t era = floor_div(days, 146097);
    const std::int64_t doe = days - era * 146097;
    // Leap days are taken out before dividing: day 1460 gives 1459 / 365 = 3, still the fourth
    // year, not the fifth.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

std::int64_t from_civil(std::int64_t year, int month, int day, int hour, int minute, int second) {
    return days_from_civil(year, month, day) * kPerDay +
           (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kPerSecond;
}

}  // namespace engine::ticks

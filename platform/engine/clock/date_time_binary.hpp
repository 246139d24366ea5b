#pragma once
// The 64-bit serialised form of a date-time, kept as decimal text in the saved game.
//
// Bits 0-61: ticks since 0001-01-01. Bits 62-63: the kind. A local time (the only kind written)
// has bit 63 set and bit 62 clear, so its number is negative; its ticks are UTC (a negative count
// is stored plus 2^62) and reading converts them back with the zone's current rules. Other
// programs may write the other kinds, and each is read as what it says: bit 62 alone is UTC ticks;
// both bits are a local time too (UTC ticks, flagged as the later reading of a repeated hour);
// neither bit is a wall reading with no zone, taken as the device's local time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/clock/local_date_time.hpp"

namespace engine::date_time_binary {

inline constexpr std::uint64_t kLocalKindBit = 1ULL << 63;
inline constexpr std::uint64_t kUtcKindBit = 1ULL << 62;
inline constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
inline constexpr std::uint64_t kTicksMask = static_cast<std::uint64_t>(kTicksCeiling) - 1;

std::int64_t to_binary(const LocalDateTime& t);
// Read in `zone`. Empty when the moment falls outside years 1 to 9999.
std::optional<LocalDateTime> from_binary(std::int64_t data, const TimeZone& zone);

std::string to_text(const LocalDateTime& t);
// Empty for text that is not a whole decimal 64-bit number, or a moment out of range.
std::optional<LocalDateTime> from_text(std::string_view text, const TimeZone& zone);

}  // namespace engine::date_time_binary

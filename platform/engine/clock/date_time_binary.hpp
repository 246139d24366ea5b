#pragma once
// The 64-bit serialised form of a date-time, kept as decimal text in the saved game.
//
// Bits 0-61: UTC ticks since 0001-01-01 (a negative count is stored plus 2^62). Bits 62-63:
// the kind; a local time has bit 63 set and bit 62 clear, so its number is negative. Reading
// a local time converts the UTC ticks back with the zone's current rules.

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

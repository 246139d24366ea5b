#pragma once
// Coins paid into a count the store keeps: the purse "CURRENT_GOLD" and the level's tally
// "GamePlayDrift_Coin". Every payment goes through here, and sums stop at the ends of the 32-bit
// range instead of wrapping, so a full purse stays full however much more it is paid.

#include <cstdint>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

// a + b, held at the largest (or smallest) 32-bit value instead of wrapping.
std::int32_t saturating_add(std::int32_t a, std::int32_t b);

// Reads the integer at `key`, adds `coins` to it (held at the ends of the range) and writes the
// sum back as an integer. Returns the sum.
std::int32_t pay_coins(engine::PreferenceStore& prefs, std::string_view key, std::int32_t coins);

}  // namespace game

#pragma once
// Indexes kept in keys count from 1 ("SELECTED_CAR_INDEX", "SELECTED_PARTNER_INDEX", "CONTROL_NO",
// the paint, rim and sticker selections). A save can hold anything in them (damage, another
// program, the smallest int), so every reader takes them into their range here first, before any
// `v - 1` or composed key; and the level drives only a car the player owns.

#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

inline constexpr int kCarCount = 2;
inline constexpr int kPartnerCount = 3;
inline constexpr int kControlModeCount = 3;
inline constexpr int kSlotCount = 6;

// `v` when it lies in 1..count, else `fallback`.
constexpr int index_in_range(int v, int count, int fallback) {
    return v >= 1 && v <= count ? v : fallback;
}

// The index stored at `key` when it lies in 1..count, else `fallback`.
int stored_index(const engine::PreferenceStore& prefs, std::string_view key, int count, int fallback);

// The car the garage shows and dresses: "SELECTED_CAR_INDEX", car 1 when it names no car.
int selected_car(const engine::PreferenceStore& prefs);

// The car the level drives: the selected car when the player owns it ("CAR_n_BUY" not 0), else
// car 1. The garage lets the player look at a car not yet bought, and the menu's level buttons
// start a level without passing the garage's locked NEXT, so the level checks ownership itself.
int driven_car(const engine::PreferenceStore& prefs);

}  // namespace game

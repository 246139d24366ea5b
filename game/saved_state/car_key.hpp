#pragma once
// Composes the per-car keys: "CAR_" + car number + suffix, optionally + slot number.

#include <string>
#include <string_view>

namespace game {

// "CAR_2" + "_WHEEL_TEXTURE_" + "5" -> "CAR_2_WHEEL_TEXTURE_5". Numbers are plain decimals.
std::string car_key(int car, std::string_view suffix);
std::string car_key(int car, std::string_view suffix, int slot);

}  // namespace game

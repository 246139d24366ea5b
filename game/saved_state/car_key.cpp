// Per-car preference key names.
#include "game/saved_state/car_key.hpp"

namespace game {

// Builds preference key names by appending decimal numbers to a prefix and suffix, the slot form
// extending the plain one.
std::string car_key(int car, std::string_view suffix) {
    std::string key = "CAR_";
    key += std::to_string(car);
    key += suffix;
    return key;
}

std::string car_key(int car, std::string_view suffix, int slot) {
    std::string key = car_key(car, suffix);
    key += std::to_string(slot);
    return key;
}

}  // namespace game

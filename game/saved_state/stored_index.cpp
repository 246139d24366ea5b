// Index keys read into their ranges, and the car the level drives.
#include "game/saved_state/stored_index.hpp"

#include "game/saved_state/car_key.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game {

int stored_index(const engine::PreferenceStore& prefs, std::string_view key, int count, int fallback) {
    return index_in_range(prefs.get_int(key), count, fallback);
}

int selected_car(const engine::PreferenceStore& prefs) {
    return stored_index(prefs, keys::SELECTED_CAR_INDEX, kCarCount, 1);
}

int driven_car(const engine::PreferenceStore& prefs) {
    const int car = selected_car(prefs);
    // Car 1 is the player's from the start whatever its key says: there is always a car to drive.
    if (car == 1 || prefs.get_int(car_key(car, keys::suffix::BUY)) == 0) return 1;
    return car;
}

}  // namespace game

// The first-run blocks of the menu, the garage and the free-coin clock, each guarded by its marker.
#include "game/saved_state/first_run_blocks.hpp"

#include "game/saved_state/car_key.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game::first_run {

namespace k = keys;
namespace s = keys::suffix;

// Fills the preference store with starting values in three independent blocks. Each returns false
// at once when its own marker is set; otherwise it writes its values, then the marker, and returns
// true. The writes don't look at what is already stored, so a block that runs again replaces the
// values under its keys.
bool menu_block(engine::PreferenceStore& prefs) {
    if (prefs.is_set(k::DEFAULT_VALUES)) return false;
    prefs.set_int(k::LVL_NO, 1);
    prefs.set_int(k::LVL_COMPLETED, 1);
    prefs.set_float(k::SOUND_VOLUME, 1.0f);
    prefs.set_float(k::MUSIC_VOLUME, 1.0f);
    prefs.set_int(k::CURRENT_GOLD, 500);
    prefs.set_int(k::DEFAULT_VALUES, 100);
    return true;
}

namespace {

// Slot 1 owned, slots 2 to 6 not.
void own_first_slot(engine::PreferenceStore& prefs, int car, std::string_view suffix) {
    // For car 1 and "_COLOR_TEXTURE_" this writes 1 to CAR_1_COLOR_TEXTURE_1 and 0 to
    // CAR_1_COLOR_TEXTURE_2 up to CAR_1_COLOR_TEXTURE_6.
    for (int slot = 1; slot <= 6; ++slot) prefs.set_int(car_key(car, suffix, slot), slot == 1 ? 1 : 0);
}

}  // namespace

bool garage_block(engine::PreferenceStore& prefs) {
    if (prefs.is_set(k::FIRST_TIME_VALUES)) return false;
    // Engine, speed and brake each start at their minimum with the slot at 0, so a changed
    // starting value needs the same change in its _MIN key. Only car 1 gets these values here.
    prefs.set_int(k::CAR_1_ENGINE, 4000);
    prefs.set_int(k::CAR_1_ENGINE_MIN, 4000);
    prefs.set_int(k::CAR_1_ENGINE_MAX, 6000);
    prefs.set_float(k::CAR_1_ENGINE_SLOT, 0.0f);
    prefs.set_int(k::CAR_1_SPEED, 160);
    prefs.set_int(k::CAR_1_SPEED_MIN, 160);
    prefs.set_int(k::CAR_1_SPEED_MAX, 250);
    prefs.set_float(k::CAR_1_SPEED_SLOT, 0.0f);
    prefs.set_int(k::CAR_1_BRAKE, 3000);
    prefs.set_int(k::CAR_1_BRAKE_MIN, 3000);
    prefs.set_int(k::CAR_1_BRAKE_MAX, 9000);
    prefs.set_float(k::CAR_1_BRAKE_SLOT, 0.0f);
    for (std::string_view shop : {s::COLOR_TEXTURE_, s::WHEEL_TEXTURE_, s::STICKER_TEXTURE_}) {
        own_first_slot(prefs, 1, shop);
        own_first_slot(prefs, 2, shop);
    }
    for (int car = 1; car <= 2; ++car) {
        prefs.set_int(car_key(car, s::AWD_BUY), 0);
        prefs.set_int(car_key(car, s::FWD_BUY), 0);
        prefs.set_int(car_key(car, s::RWD_BUY), 1);
    }
    for (int car = 1; car <= 2; ++car) {
        prefs.set_int(car_key(car, s::ABS_BUY), 1);
        prefs.set_int(car_key(car, s::TCS_BUY), 0);
        prefs.set_int(car_key(car, s::ESP_BUY), 0);
    }
    // These mirror the _BUY values just written: ABS is 1 in both sets, TCS and ESP are 0 in both.
    // Keep them in step, so that nothing starts switched on without its _BUY key.
    for (int car = 1; car <= 2; ++car) {
        prefs.set_int(car_key(car, s::ABS), 1);
        prefs.set_int(car_key(car, s::TCS), 0);
        prefs.set_int(car_key(car, s::ESP), 0);
    }
    prefs.set_int(k::CAR_1_BUY, 1);
    prefs.set_int(k::CAR_2_BUY, 1);
    prefs.set_int(k::CAR_1_NITRO_BUY, 0);
    prefs.set_int(k::CAR_2_NITRO_BUY, 0);
    // Choice 1 matches slot 1, the one slot that own_first_slot() sets to 1 for both cars.
    for (std::string_view choice : {s::COLOR, s::WHEEL, s::STICKER}) {
        prefs.set_int(car_key(1, choice), 1);
        prefs.set_int(car_key(2, choice), 1);
    }
    prefs.set_int(k::SELECTED_CAR_INDEX, 1);
    prefs.set_int(k::SELECTED_PARTNER_INDEX, 1);
    prefs.set_int(car_key(1, s::WHEEL_TYPE), 3);
    prefs.set_int(car_key(2, s::WHEEL_TYPE), 3);
    prefs.set_int(k::CAR_COLOR, 1);
    prefs.set_int(k::CONTROL_NO, 3);
    prefs.set_int(k::FIRST_TIME_VALUES, 100);
    return true;
}

bool clock_block(engine::PreferenceStore& prefs) {
    if (prefs.is_set(k::One_Time_SET)) return false;
    prefs.set_float(k::FREECOIN_ENABLE_TIME, 0.0f);
    prefs.set_int(k::FOUCUS_SSS, 0);
    // The marker is 1 here and 100 in the other two blocks; what matters is that it isn't 0, which
    // reads as unset.
    prefs.set_int(k::One_Time_SET, 1);
    return true;
}

}  // namespace game::first_run

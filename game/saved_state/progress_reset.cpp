// Putting the store back to a first launch's values, settings kept.
#include "game/saved_state/progress_reset.hpp"

#include <array>
#include <string>

#include "game/saved_state/car_key.hpp"
#include "game/saved_state/first_run_blocks.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game {

namespace {

namespace k = keys;
namespace s = keys::suffix;

// The array takes its size from the list, so a new setting needs only its name here. Nothing ties
// this list to kProgress: a key added to pref_keys.hpp must be put in one of them by hand, or a
// reset leaves it alone while is_setting_key() denies that it is a setting.
constexpr std::array kSettings = {k::SOUND,
                                  k::CAR_SOUND,
                                  k::MUSIC,
                                  k::SOUND_VOLUME,
                                  k::MUSIC_VOLUME,
                                  k::RENDER_QUALITY,
                                  k::RENDER_QUALITY_AUTO,
                                  k::WINDOW_FULLSCREEN,
                                  k::WINDOW_WIDTH,
                                  k::WINDOW_HEIGHT,
                                  k::VSYNC_OFF,
                                  k::FRAME_COUNTER,
                                  k::TOUCH_PANEL_KEEP,
                                  k::GHOST};

// Every other key of pref_keys.hpp, spelled out.
constexpr std::array kProgress = {k::DEFAULT_VALUES,
                                  k::FIRST_TIME_VALUES,
                                  k::One_Time_SET,
                                  k::CURRENT_GOLD,
                                  k::LVL_NO,
                                  k::LVL_COMPLETED,
                                  k::GamePlayDrift_Coin,
                                  k::Car_RESET_3TIME,
                                  k::SELECTED_CAR_INDEX,
                                  k::SELECTED_PARTNER_INDEX,
                                  k::CAR_1_BUY,
                                  k::CAR_2_BUY,
                                  k::CAR_COLOR,
                                  k::CAR_1_ENGINE,
                                  k::CAR_1_ENGINE_MIN,
                                  k::CAR_1_ENGINE_MAX,
                                  k::CAR_1_ENGINE_SLOT,
                                  k::CAR_1_SPEED,
                                  k::CAR_1_SPEED_MIN,
                                  k::CAR_1_SPEED_MAX,
                                  k::CAR_1_SPEED_SLOT,
                                  k::CAR_1_BRAKE,
                                  k::CAR_1_BRAKE_MIN,
                                  k::CAR_1_BRAKE_MAX,
                                  k::CAR_1_BRAKE_SLOT,
                                  k::CAR_1_FWD_BUY,
                                  k::CAR_2_FWD_BUY,
                                  k::CAR_1_ABS_BUY,
                                  k::CAR_2_ABS_BUY,
                                  k::CAR_1_NITRO_BUY,
                                  k::CAR_2_NITRO_BUY,
                                  k::CONTROL_NO,
                                  k::CHK_HOME,
                                  k::RATE_ALERT_OPEN,
                                  k::RATE_CLICK,
                                  k::RateUS_Dialog_Open,
                                  k::FREECOIN_ENABLE_TIME,
                                  k::EXIT_TIME,
                                  k::FOUCUS_SSS,
                                  k::MODE_TYPE,
                                  k::DRIFT_START,
                                  k::CAR_SPEED_CHK,
                                  k::STEER_ANGLE,
                                  k::CAM_VIEW,
                                  k::Car_FallDown,
                                  k::EnginSTART_STOP};

// Joined to both car numbers by progress_keys(). FWD_BUY, ABS_BUY, NITRO_BUY and BUY are also
// spelled out for both cars in kProgress, so those eight keys come out twice; the reset just
// writes the same 0 again.
constexpr std::array kCarSuffixes = {s::COLOR,   s::WHEEL,      s::STICKER, s::AWD_BUY,   s::RWD_BUY,
                                     s::FWD_BUY, s::WHEEL_TYPE, s::ABS,     s::ABS_BUY,   s::TCS,
                                     s::TCS_BUY, s::ESP,        s::ESP_BUY, s::NITRO_BUY, s::BUY};
constexpr std::array kSlotSuffixes = {s::COLOR_TEXTURE_, s::WHEEL_TEXTURE_, s::STICKER_TEXTURE_};

}  // namespace

// Compares whole names, so a per-car key, a best-run key or an unknown name gives false.
bool is_setting_key(std::string_view key) {
    for (keys::Key setting : kSettings)
        if (setting == key) return true;
    return false;
}

std::vector<std::string> progress_keys() {
    std::vector<std::string> out(kProgress.begin(), kProgress.end());
    // Each car adds 15 plain keys and 3 x 6 slot keys, 33 in all. The bounds must cover every car
    // and slot that the garage's first-run table names, or a reset would leave old purchases
    // behind.
    for (int car = 1; car <= 2; ++car) {
        for (keys::Key suffix : kCarSuffixes) out.push_back(car_key(car, suffix));
        for (keys::Key suffix : kSlotSuffixes)
            for (int slot = 1; slot <= 6; ++slot) out.push_back(car_key(car, suffix, slot));
    }
    // Each level's best run.
    for (int level = 1; level <= 10; ++level) {
        // Level 3 gives "BEST_TIME_3". reset_progress() recognises these keys by their prefix, to
        // clear them as floats.
        out.push_back(std::string(k::BEST_TIME_) + std::to_string(level));
        out.push_back(std::string(k::BEST_STARS_) + std::to_string(level));
    }
    return out;
}

// The order matters: the volumes and the menu's marker are read before anything is written, the
// clearing takes the three markers with it, and only then can the first-run blocks run.
void reset_progress(engine::PreferenceStore& prefs) {
    // The menu's block writes the volumes too; a reset keeps the player's.
    const bool volumes_set = prefs.is_set(k::DEFAULT_VALUES);
    // Must be read before menu_block(), which writes 1 over both volumes: a player's 0.3 would
    // otherwise be lost.
    const float sound_volume = prefs.get_float(k::SOUND_VOLUME);
    const float music_volume = prefs.get_float(k::MUSIC_VOLUME);
    // A fresh store reads 0 and empty text for every key; the one text key is written as text.
    for (const std::string& key : progress_keys()) {
        // The stored type has to match what a key's readers expect, hence three cases. rfind with
        // position 0 is a "starts with" test: "BEST_TIME_3" is cleared as a float, while
        // "BEST_STARS_3" falls through to the integers.
        if (key == k::EXIT_TIME)
            prefs.set_string(key, "");
        else if (key.rfind(k::BEST_TIME_, 0) == 0)
            prefs.set_float(key, 0);
        else
            prefs.set_int(key, 0);
    }
    // Each block does nothing while its marker is set, so these calls rely on the loop having
    // zeroed all three. The purse, for one, goes to 0 in the loop and to 500 here.
    first_run::menu_block(prefs);
    first_run::garage_block(prefs);
    first_run::clock_block(prefs);
    // With the menu's marker unset beforehand, the volumes read above may be just the 0 of a fresh
    // store; putting that back would silence the game, so the block's 1 stands.
    if (volumes_set) {
        prefs.set_float(k::SOUND_VOLUME, sound_volume);
        prefs.set_float(k::MUSIC_VOLUME, music_volume);
    }
    // Stores the whole reset now instead of waiting for the flush at the end of the frame.
    prefs.flush();
}

}  // namespace game

// The level's countdown, its labels and the watch that starts the end sequences.
#include "game/level/Level_Clock.hpp"

#include <cmath>
#include <string>

#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

namespace {

void set_label(engine::Text* label, const std::string& text) {
    if (label && label->text() != text) label->set_text(text);
}

// Whole seconds as "m:ss": 125.9 s reads "2:05".
std::string clock_text(int whole_seconds) {
    const int m = whole_seconds / 60, s = whole_seconds % 60;
    return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace

bool Level_Clock::running() const {
    if (!playArea) return false;
    // A video or an interstitial covers the level: the player cannot drive, so no time is lost
    // (a continue pays at the video's end, while it is still on screen until closed).
    if (world().service<ads_sdk::MediationAgent>().advert_showing()) return false;
    return playArea->CHK_ALERT_OPEN == 0 && !completeStarted_ && !gameOverShown_ && PlayArea::CHK_GameOver == 0 &&
           PlayArea::CHK_LEVEL_Complete == 0;
}

void Level_Clock::update() {
    PlayArea* area = playArea;
    if (!area) return;

    if (running()) {
        PlayArea::timeLeft -= time().delta_time();
        if (PlayArea::timeLeft <= 0) {
            PlayArea::timeLeft = 0;
            PlayArea::Fail("OUT OF TIME");
        }
    }

    // A lost level is not won by sliding onto the pad behind the failed panel: that arrival is
    // dropped, and after a continue the pad counts again.
    if (gameOverShown_ && PlayArea::CHK_LEVEL_Complete != 0) PlayArea::CHK_LEVEL_Complete = 0;
    // A win is final: a failure after it (the car rolling off the pad) is not shown.
    if (PlayArea::CHK_LEVEL_Complete != 0 && !completeStarted_) {
        completeStarted_ = true;
        area->start_routine(area->LVL_Complete());
    }
    if (!completeStarted_) {
        if (PlayArea::CHK_GameOver != 0 && !gameOverShown_) {
            gameOverShown_ = true;
            area->start_routine(area->GameOver());
        } else if (PlayArea::CHK_GameOver == 0) {
            // A continue cleared the failure: the next one shows the panel again.
            gameOverShown_ = false;
        }
    }

    if (completeStarted_ || gameOverShown_) hold_cars(*area);
    fill_labels(*area);
}

void Level_Clock::hold_cars(PlayArea& area) {
    for (vehicle::VehicleController* car : area.carControllers) {
        if (!car || !car->can_control) continue;
        car->throttle_input = 0;
        car->brake_input = 1;
        car->handbrake_input = 1;
        car->steer_input = 0;
        car->boost_input = 1;
    }
}

void Level_Clock::fill_labels(PlayArea& area) {
    const int whole = static_cast<int>(std::trunc(PlayArea::timeLeft));
    area.minutes = static_cast<float>(whole / 60);
    area.seconds = static_cast<float>(whole % 60);
    const std::string time_text = clock_text(whole);
    const std::string level_text = "LEVEL " + std::to_string(prefs().get_int(keys::LVL_NO));
    set_label(area.LVL_NO_TXT, level_text);
    set_label(area.Time_TXT, time_text);
    set_label(area.LVLCoin_TXT, std::to_string(prefs().get_int(keys::GamePlayDrift_Coin)));
    set_label(area.CarReset_TXT, std::to_string(prefs().get_int(keys::Car_RESET_3TIME)));
    set_label(area.LVLComp_Time_TXT, time_text);
    set_label(area.LVLComp_TotalCoin_TXT, std::to_string(PlayArea::Total_LVL_Coin));
    set_label(area.LVLComp_Track_TXT, level_text);
    set_label(area.LVLFail_Track_TXT, level_text);
    set_label(area.LVLFail_Reason_TXT, PlayArea::Fail_Reason);
}

}  // namespace game

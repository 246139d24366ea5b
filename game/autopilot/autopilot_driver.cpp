// Taking over the level's car with the autopilot, watching the level's end flags and its end sequence.
#include "game/autopilot/autopilot_driver.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/autopilot/autopilot.hpp"
#include "game/autopilot/keyboard_pilot.hpp"
#include "game/autopilot/pad_autopilot.hpp"
#include "game/level/Level_Table.hpp"
#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/scene_names.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace game {

void AutopilotDriver::take_over() {
    if (world().scenes().active_scene() != game::scenes::kLevel) return;
    vehicle::VehicleController* car = nullptr;
    for (vehicle::VehicleController* c : world().find_all_components<vehicle::VehicleController>())
        if (c->can_control) car = c;
    if (!car) return;
    level_ = std::clamp(world().prefs().get_int(game::keys::LVL_NO), 1, 10);
    std::optional<AutopilotPlan> plan;
    if (plan_for) plan = plan_for(world(), level_);
    if (!plan) {
        outcome_ = "course error";
        if (quit_when_done) world().request_quit();
        return;
    }
    engine::Object& seat = world().create_object("Autopilot");
    pilot_ = &seat.add_component<Autopilot>();
    pilot_->car = car;
    pilot_->follow(std::move(*plan));
    if (on_keys) {
        // The player's own path: the level's keys and touch panel stay as they are.
        pilot_->demand_only = true;
        seat.add_component<KeyboardPilot>().pilot = pilot_;
    } else if (by_pad) {
        // On a pad it works the player's controls, so they stay.
        seat.add_component<PadAutopilot>().pilot = pilot_;
    } else {
        // The touch buttons and keys let go of the pedals; the autopilot works them instead.
        world().service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::External;
    }
    const auto* row = world().service<game::Level_Table>().row(level_);
    time_value_ = row ? row->time : 0;
    started_ = time().time();
    purse_before_ = world().prefs().get_int(game::keys::CURRENT_GOLD);
    completed_before_ = world().prefs().get_int(game::keys::LVL_COMPLETED);
    outcome_ = "driving";
    world().log().line("Autopilot: driving level " + std::to_string(level_));
}

void AutopilotDriver::update() {
    if (reported_) return;
    if (!pilot_ && outcome_ != "driving" && outcome_ != "ending") {
        if (outcome_.empty()) {
            // The level could not be built from its data: there is nothing to drive.
            if (data_failed && data_failed(world())) {
                level_ = std::clamp(world().prefs().get_int(game::keys::LVL_NO), 1, 10);
                outcome_ = "could not start";
                reported_ = true;
                world().log().line(report());
                if (quit_when_done) world().request_quit();
                return;
            }
            take_over();
        }
        return;
    }
    if (outcome_ == "driving") {
        seconds_ = static_cast<float>(time().time() - started_);
        if (PlayArea::CHK_LEVEL_Complete)
            outcome_ = "complete";
        else if (PlayArea::CHK_GameOver)
            outcome_ = "game over";
        else if (!pilot_)
            outcome_ = "left the level";
        else if (time_value_ > 0 && seconds_ >= time_value_)
            outcome_ = "out of time";
        if (outcome_ == "driving") return;
        ended_at_ = time().time();
    }
    // A finished or lost level plays its end sequence first: the panel comes up as the level pays and
    // moves the progress on, so the run ends once it is up (the store is written at the end of that frame
    // and again by the quit). A level with no panel to wait for ends at once, a panel that never comes
    // after a few seconds.
    if (outcome_ == "complete" || outcome_ == "game over" || outcome_ == "ending") {
        if (outcome_ != "ending") {
            final_outcome_ = outcome_;
            outcome_ = "ending";
        }
        if (!end_panel_up() && time().time() - ended_at_ < kEndSequenceWait) return;
        outcome_ = final_outcome_;
    }
    purse_after_ = world().prefs().get_int(game::keys::CURRENT_GOLD);
    completed_after_ = world().prefs().get_int(game::keys::LVL_COMPLETED);
    level_pay_ = outcome_ == "complete" ? PlayArea::Total_LVL_Coin : 0;
    reported_ = true;
    world().log().line(report());
    if (quit_when_done) world().request_quit();
}

bool AutopilotDriver::end_panel_up() const {
    for (PlayArea* area : world().find_all_components<PlayArea>()) {
        const engine::Object* panel =
            final_outcome_ == "complete" ? area->LVL_Complete_Can.get() : area->LVL_Failed_Can.get();
        if (panel && panel->active_self()) return true;
    }
    return false;
}

std::string AutopilotDriver::report() const {
    char line[320];
    if (outcome_ == "could not start" || outcome_ == "course error")
        return "Autopilot: level " + std::to_string(level_) + " could not start: its course cannot be read";
    std::snprintf(line, sizeof line, "Autopilot: level %d %s in %.1f s (%.0f %% of %.0f s)", level_,
                  outcome_.empty() ? "not started" : outcome_.c_str(), static_cast<double>(seconds_),
                  time_value_ > 0 ? static_cast<double>(seconds_ / time_value_ * 100) : 0.0,
                  static_cast<double>(time_value_));
    std::string text = line;
    if (outcome_ == "complete" || outcome_ == "game over" || outcome_ == "out of time" ||
        outcome_ == "left the level") {
        std::snprintf(line, sizeof line, "; paid %d coins for the level, purse %d to %d, levels completed %d to %d",
                      level_pay_, purse_before_, purse_after_, completed_before_, completed_after_);
        text += line;
    }
    return text;
}

}  // namespace game

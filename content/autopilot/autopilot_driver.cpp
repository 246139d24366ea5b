// Taking over the level's car with the autopilot, and watching the level's end flags.
#include "content/autopilot/autopilot_driver.hpp"

#include <algorithm>
#include <cstdio>

#include "content/autopilot/autopilot.hpp"
#include "content/autopilot/keyboard_pilot.hpp"
#include "content/courses/course_reader.hpp"
#include "game/level/Level_Manager.hpp"
#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace content {

using game::PlayArea;

// update() calls this while outcome_ is empty. The early returns leave it empty, so the driver
// tries again on later updates until the level scene is active and holds a car that can be
// controlled. Success sets "driving" and a course that cannot be read sets "course error", and
// either one stops further attempts.
void AutopilotDriver::take_over() {
    if (world().scenes().active_scene() != "PlayArea_Final") return;
    vehicle::VehicleController* car = nullptr;
    // When several cars can be controlled, the last one in the list is taken.
    for (vehicle::VehicleController* c : world().find_all_components<vehicle::VehicleController>())
        if (c->can_control) car = c;
    if (!car) return;
    // The stored level is held to 1 to 10, so a stored 0 drives level 1 and a stored 14 drives
    // level 10.
    level_ = std::clamp(world().prefs().get_int(game::keys::LVL_NO), 1, 10);
    try {
        // The course is loaded before the seat is created, so a load that throws leaves no
        // Autopilot object behind.
        const Course course = load_course(course_folder(), course_id(level_));
        engine::Object& seat = world().create_object("Autopilot");
        pilot_ = &seat.add_component<Autopilot>();
        pilot_->car = car;
        pilot_->follow(course);
        if (on_keys) {
            // The player's own path: the level's keys and touch panel stay as they are.
            pilot_->demand_only = true;
            seat.add_component<KeyboardPilot>().pilot = pilot_;
        } else {
            // The touch buttons and keys let go of the pedals; the autopilot works them instead.
            world().service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::External;
        }
    } catch (const CourseError& e) {
        outcome_ = "course error";
        world().log().line(std::string("Autopilot: ") + e.what());
        return;
    }
    const auto* row = game::Level_Manager::row(level_);
    // A level without a row gets a time of 0, which turns off the time limit in update() and makes
    // report() print 0 %.
    time_value_ = row ? row->time : 0;
    started_ = time().time();
    outcome_ = "driving";
    world().log().line("Autopilot: driving level " + std::to_string(level_));
}

void AutopilotDriver::update() {
    if (!pilot_ && outcome_ != "driving") {
        if (outcome_.empty()) take_over();
        return;
    }
    if (outcome_ != "driving") return;
    seconds_ = static_cast<float>(time().time() - started_);
    // The order decides which ending is named when several hold in one frame: completion wins over
    // game over, and a vanished pilot is named before the clock is looked at.
    if (PlayArea::CHK_LEVEL_Complete)
        outcome_ = "complete";
    else if (PlayArea::CHK_GameOver)
        outcome_ = "game over";
    else if (!pilot_)
        outcome_ = "left the level";
    else if (time_value_ > 0 && seconds_ >= time_value_)
        outcome_ = "out of time";
    // Past this line the outcome has just changed. The next update returns before reaching here,
    // so the report and the quit request are made once for a drive.
    if (outcome_ == "driving") return;
    world().log().line(report());
    if (quit_when_done) world().request_quit();
}

std::string AutopilotDriver::report() const {
    char line[160];
    // The share is printed only for a positive time value, which avoids a division by zero. A line
    // longer than the buffer is cut short, not overrun.
    std::snprintf(line, sizeof line, "Autopilot: level %d %s in %.1f s (%.0f %% of %.0f s)", level_,
                  outcome_.empty() ? "not started" : outcome_.c_str(), static_cast<double>(seconds_),
                  time_value_ > 0 ? static_cast<double>(seconds_ / time_value_ * 100) : 0.0,
                  static_cast<double>(time_value_));
    return line;
}

AutopilotDriver& install_autopilot(engine::World& world, const std::string& mode) {
    engine::Object& o = world.create_object("Autopilot Driver");
    o.keep_across_scene_loads();
    auto& driver = o.add_component<AutopilotDriver>();
    driver.on_keys = mode == "keys";
    return driver;
}

}  // namespace content

// Driving one level with the autopilot in a world of its own, and the table of such runs.
#include "content/autopilot/autopilot_run.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "content/autopilot/autopilot_install.hpp"
#include "content/cars/car_factory.hpp"
#include "content/courses/course_builder.hpp"
#include "content/prefabs/diamond_template.hpp"
#include "game/autopilot/autopilot.hpp"
#include "game/autopilot/keyboard_pilot.hpp"
#include "game/autopilot/pad_autopilot.hpp"
#include "game/level/PlayArea.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/gamepad_drive.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace content {

using game::PlayArea;

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const std::vector<std::string>& start_points() {
    static const std::vector<std::string> points = {"CAR_RESET_POS", "CAR_RESET_POS_1", "CAR_RESET_POS_2"};
    return points;
}

const char* behavior_name(vehicle::Behavior behavior) {
    return behavior == vehicle::Behavior::Drift ? "drift" : "simulator";
}

const char* hands_name(Hands hands) {
    switch (hands) {
        case Hands::Keys:
            return "keys";
        case Hands::Pad:
            return "pad";
        case Hands::Inputs:
            break;
    }
    // Inputs ends here, and so would a value outside the enumeration.
    return "inputs";
}

// Builds a world with its own preferences and fixed clock, puts the course, the car and the chosen
// hands into it, then steps frames until an end flag or the limit stops the drive. When the course
// cannot be read or the start point is not found, it returns early with run.error set and no frame
// stepped.
AutopilotRun drive_level(int level, vehicle::Behavior behavior, const std::string& start_point, float frame_seconds,
                         float limit_share, Hands hands, float steer_error) {
    AutopilotRun run;
    run.hands = hands;
    run.steer_error = steer_error;
    run.level = level;
    run.behavior = behavior;
    run.start_point = start_point;
    auto prepared = prepare_course(level);
    if (!prepared->ok()) {
        run.error = prepared->error;
        return run;
    }
    run.time_value = prepared->course.play.time;
    // Declared before the world that is built on it, so it is destroyed after that world.
    engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
    engine::World world(prefs, std::make_unique<engine::FixedClock>(frame_seconds), 12345);
    auto& settings = world.service<vehicle::VehicleSettings>();
    settings.behavior = behavior;
    // On the keys or a pad the car is the player's: touch controls, with the keyboard or the pad
    // beside them.
    settings.controller_type =
        hands == Hands::Inputs ? vehicle::ControllerType::External : vehicle::ControllerType::Touch;
    world.templates().add("Diamond", build_diamond_template);
    build_course(world, *prepared);
    engine::Object* start = world.find(start_point);
    if (!start) {
        run.error = "no start point " + start_point;
        return run;
    }
    CarOptions options;
    // The car is placed 0.3 above the start point and takes over only its heading, not any tilt.
    options.position = start->transform().position() + engine::Vec3{0, 0.3f, 0};
    options.heading = start->transform().euler_angles().y;
    vehicle::VehicleController& car = build_car(world, options);
    auto& pilot = world.create_object("Autopilot").add_component<game::Autopilot>();
    pilot.car = &car;
    pilot.follow(autopilot_plan(prepared->course));
    game::KeyboardPilot* keyboard = nullptr;
    if (hands == Hands::Keys) {
        car.can_control = true;
        pilot.demand_only = true;
        world.create_object("Keyboard").add_component<vehicle::DesktopDriveKeys>();
        auto& driver = world.create_object("Keyboard Driver").add_component<game::KeyboardPilot>();
        driver.pilot = &pilot;
        driver.steer_error = steer_error;
        keyboard = &driver;
    } else if (hands == Hands::Pad) {
        car.can_control = true;
        world.create_object("Pad").add_component<vehicle::GamepadDrive>();
        world.create_object("Pad Driver").add_component<game::PadAutopilot>().pilot = &pilot;
    }

    // These flags are static and so shared by every drive in the process. One still raised from an
    // earlier level would end this drive on its first frame, which is why they are lowered here
    // and again after the loop.
    PlayArea::CHK_LEVEL_Complete = 0;
    PlayArea::CHK_GameOver = 0;
    const double began = world.time().time();
    // A level time of 300 s with a share of 0.5 stops the drive at 150 s. The loop steps before it
    // tests, so even a limit of 0 runs one frame.
    const double limit = run.time_value * limit_share;
    engine::Vec3 last = options.position;
    while (true) {
        world.step_frame();
        const engine::Vec3 now = car.object().transform().position();
        // No car moves this far in one frame on its own.
        if ((now - last).length() > 60 * frame_seconds + 1.0f) {
            run.moved_by_reset = true;
            ++run.resets;
        }
        // Updated after the comparison, so one jump counts once and the next frame is measured
        // from where the car was put. After the loop it holds the final position.
        last = now;
        // The absolute value makes errors to either side count alike. Without the keyboard driver
        // the figure stays 0.
        if (keyboard) run.misjudged_most = std::max(run.misjudged_most, std::fabs(keyboard->misjudged()));
        run.seconds = static_cast<float>(world.time().time() - began);
        // Both flags are read before the loop may end, so a run can carry both; autopilot_table()
        // then shows it as game over.
        if (PlayArea::CHK_GameOver) run.game_over = true;
        if (PlayArea::CHK_LEVEL_Complete) run.completed = true;
        if (run.completed || run.game_over || run.seconds >= limit) break;
    }
    run.recoveries = pilot.recoveries();
    run.final_position = last;
    run.final_station = pilot.station();
    PlayArea::CHK_LEVEL_Complete = 0;
    PlayArea::CHK_GameOver = 0;
    return run;
}

std::string autopilot_table(const std::vector<AutopilotRun>& runs) {
    // The column widths in this heading must be kept in step with the format string below.
    std::string out = "level  preset     hands   start point       outcome     time s   share    resets\n";
    char line[160];
    for (const AutopilotRun& r : runs) {
        // The first match wins. "too slow" is what remains when there was no error and neither
        // flag was raised, so the drive stopped at its limit.
        const char* outcome = !r.error.empty() ? "error"
                              : r.game_over    ? "game over"
                              : r.completed    ? "complete"
                                               : "too slow";
        // A steering error above 0 prints "sloppy" in place of the name of the hands. The share is
        // scaled to a percentage, so 0.191 prints as 19.1 %.
        std::snprintf(line, sizeof line, "%5d  %-9s  %-6s  %-16s  %-10s %7.1f  %5.1f %%  %6d\n", r.level,
                      behavior_name(r.behavior), r.steer_error > 0 ? "sloppy" : hands_name(r.hands), r.start_point.c_str(), outcome,
                      static_cast<double>(r.seconds), static_cast<double>(r.share() * 100), r.resets);
        out += line;
    }
    return out;
}

}  // namespace content

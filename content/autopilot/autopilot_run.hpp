#pragma once
// One level driven by the autopilot from start to finish, headless on a fixed frame time: the
// course alone (no menus, no other courses), a silent car at one of its start points, the chosen
// handling preset. Says how it ended and how long it took; tests, the benchmarks and the game's
// headless runs print the same figures.

#include <string>
#include <vector>

#include "platform/engine/core/math.hpp"
#include "platform/vehicle/behavior_preset.hpp"

namespace content {

// Whose hands are on the car: the autopilot's own (its inputs set directly), the keyboard
// driver's (only the arrow keys, space and shift, 150 ms late, through the player's key path) or
// the pad driver's (a controller's left stick and triggers, through the player's pad path).
enum class Hands { Inputs, Keys, Pad };

struct AutopilotRun {
    Hands hands = Hands::Inputs;
    int level = 0;
    vehicle::Behavior behavior = vehicle::Behavior::Simulator;
    std::string start_point;
    bool completed = false;         // "CHK_LEVEL_Complete" was raised
    bool game_over = false;         // "CHK_GameOver" was raised
    bool moved_by_reset = false;    // the car was put back somewhere (uprighted or reset)
    int resets = 0;                 // times it was put back
    float seconds = 0;              // game time until it ended, or the limit
    float time_value = 0;           // the level's time, seconds
    int recoveries = 0;             // times the autopilot backed out of being stuck
    engine::Vec3 final_position{};  // where the car was when the run ended
    float final_station = 0;        // and how far along the road, metres
    float steer_error = 0;          // the keyboard driver's steering error (share of its aim)
    float misjudged_most = 0;       // the largest share its aim was off by in the drive
    std::string error;              // the course could not be read

    float share() const { return time_value > 0 ? seconds / time_value : 0; }
};

// Drives until the level completes, ends, or `limit_share` of its time value has passed. On the
// keys, `steer_error` makes a sloppy driver of the keyboard driver (KeyboardPilot::steer_error).
AutopilotRun drive_level(int level, vehicle::Behavior behavior, const std::string& start_point,
                         float frame_seconds = 1.0f / 60.0f, float limit_share = 1.0f, Hands hands = Hands::Inputs,
                         float steer_error = 0);

// The three start points of every course.
const std::vector<std::string>& start_points();
const char* behavior_name(vehicle::Behavior behavior);
const char* hands_name(Hands hands);
// "level  preset  hands  start point  outcome  time  share  resets" and one line per run.
std::string autopilot_table(const std::vector<AutopilotRun>& runs);

}  // namespace content

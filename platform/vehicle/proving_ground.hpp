#pragma once
// A headless proving ground for a car: flat asphalt (or grass, sand), a ramp over a gap onto a
// landing, and a slope, and the drives that tell how the car handles (acceleration, top speed,
// braking with and without ABS and on grass and sand, braking in a turn, cornering grip, bends,
// slides, coasting, jumps taken well and badly, parking on a slope, launch smoke, and on the keys:
// a lane change, held-key cornering, nitro). Each drive runs in a fresh world on a fixed frame
// time, so the same car gives the same figures every time.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/math.hpp"
#include "platform/vehicle/behavior_preset.hpp"
#include "platform/vehicle/landing_shape.hpp"

namespace engine {
class World;
}

namespace vehicle {

class VehicleController;

// Builds the car to measure in `world` at a place and heading (degrees about the up axis).
using CarBuilder = std::function<VehicleController&(engine::World& world, engine::Vec3 at, float heading)>;

struct BrakeFigures {
    float distance_m = 0;    // from 100 km/h to rest
    float locked_share = 0;  // of grounded wheel-frames with the wheel still while the car moves
};

struct CornerFigures {
    float grip_g = 0;          // highest steady sideways acceleration over the steering inputs
    float worst_slip_deg = 0;  // the largest body slip angle seen
    bool spun = false;
};

struct JumpFigures {
    int hops = 0;                 // airborne phases after the first touchdown
    float yaw_deg = 0;            // heading change from take-off until settled
    float peak_g = 0;             // highest vertical load on the body, in g
    float landing_pitch_deg = 0;  // nose up positive, at the first touchdown
    float air_s = 0;              // from leaving the ramp to the first touchdown
    float free_flight_s = 0;      // what a free fall from the take-off's height and speed takes
    float fall_ms = 0;            // the body's sink speed into the ground at the first touchdown, m/s
    float landing_roll_deg = 0;   // right side up positive, at the first touchdown
};

struct SlideFigures {
    float dies_s = 0;            // how long the slide lasts when the driver counter-steers and lifts off
    float held_s = 0;            // how long a driver counter-steering on the throttle holds it (up to 6 s)
    float drift_flag_share = 0;  // of the held slide's frames with the drifting state set
};

// Drives on the keys, through the keyboard's drive source.
struct KeyFigures {
    float lane_change_slip_deg = 0;      // peak body slip over a right-left-right at 100 km/h
    float lock_at_100_deg = 0;           // the most road-wheel angle the keys get at 100 km/h
    float lane_change_lock_deg = 0;      // the most they got in the lane change (into a slide: more)
    float lane_change_end_slip_deg = 0;  // 4 s after, hands off
    float lane_change_end_yaw_rate = 0;  // rad/s, then
    float corner_g = 0;                  // steady sideways acceleration with a steering key held
};

struct NitroFigures {
    float zero_to_100_s = 0;  // Up and Shift held
    float top_speed_kmh = 0;  // nitro pressed at the car's top speed
};

// A slide into a thin post: how far the body rose, how far it tilted and how long it was off the
// ground in the 3 s after.
struct ImpactFigures {
    float rise_m = 0;
    float tilt_deg = 0;
    float airborne_s = 0;
};

struct DrivingFigures {
    float zero_to_100_s = 0;
    float top_speed_kmh = 0;
    BrakeFigures brake_abs, brake_no_abs;
    float brake_turn_yaw_full_deg = 0;  // full brake, full right lock from 80 km/h; right positive
    float brake_turn_yaw_half_deg = 0;  // half brake
    CornerFigures corner;
    float bend_coast_slip_deg = 0;     // worst body slip over the bends, coasting
    float bend_throttle_slip_deg = 0;  // and at a steady throttle
    bool bend_spun = false;
    bool bend_drift_flag = false;  // the drifting state was ever set in a bend
    SlideFigures handbrake_slide, power_slide;
    float coast_100_to_50_s = 0;
    JumpFigures jump;         // the worst of the jumps at 60, 70 and 80 km/h
    // The band of speeds, in 5 km/h steps round 70 km/h, at which the ramp lands under 5 g with at
    // most one hop: the landing is built for a speed, and off it a car lands hard.
    float soft_from_kmh = 0, soft_to_kmh = 0;
    JumpFigures slow_jump, fast_jump;  // the ramp taken too slow (50 km/h) and too fast (100 km/h)
    JumpFigures askew_jump;            // at 80 km/h, 15 degrees askew
    float slope_creep_m = 0;  // the most any of three headings moved in 10 s on a 10 degree slope
    float launch_smoke_s = 0, launch_smoke_tcs_s = 0;
    KeyFigures keys;
    NitroFigures nitro;
    float brake_grass_m = 0, brake_sand_m = 0;  // 100-0 with ABS, the ground named in lower case
    ImpactFigures side_impact;                  // 50 km/h, yawed 45 degrees, onto a 0.5 m post
};

// Every drive, for one preset.
DrivingFigures measure_driving(const CarBuilder& build, Behavior behavior);

// Single drives, for tests that hold one figure.
float measure_zero_to_100(const CarBuilder& build, Behavior behavior);
float measure_top_speed(const CarBuilder& build, Behavior behavior);
// On flat ground of the named kind (its name as a course spells it; the tyres match any case).
BrakeFigures measure_braking(const CarBuilder& build, Behavior behavior, bool abs, const char* ground = "Asphalt");
float measure_brake_turn(const CarBuilder& build, Behavior behavior, float brake);
CornerFigures measure_cornering(const CarBuilder& build, Behavior behavior);
struct BendFigures {
    float worst_slip_deg = 0;
    bool spun = false;
    bool drift_flag = false;
};
BendFigures measure_bends(const CarBuilder& build, Behavior behavior, bool throttle);
enum class SlideEntry { Handbrake, Power };
SlideFigures measure_slide(const CarBuilder& build, Behavior behavior, SlideEntry entry);
float measure_coast(const CarBuilder& build, Behavior behavior);
// The landing beyond the proving ground's ramp (10 degrees, 8 m long) and its 8 m gap: a car
// leaving the lip at 55-85 km/h comes down on its slope.
LandingShape jump_landing();
// Straight over the ramp's middle at `kmh`, the car's heading `yaw_deg` off the ramp's (a ramp taken
// askew).
JumpFigures measure_jump(const CarBuilder& build, Behavior behavior, float kmh, float yaw_deg = 0);
float measure_slope_creep(const CarBuilder& build, Behavior behavior, float heading);
float measure_launch_smoke(const CarBuilder& build, Behavior behavior, bool tcs);
// On the keys: a lane change at 100 km/h, and the steady cornering of a held steering key.
KeyFigures measure_key_lane_change(const CarBuilder& build, Behavior behavior);
float measure_key_cornering(const CarBuilder& build, Behavior behavior);
NitroFigures measure_nitro(const CarBuilder& build, Behavior behavior);
// Sliding at `kmh` into a 0.5 m post with the body yawed `yaw_deg` from the travel: the worst of
// five points of impact along the side, and one of them (the post `offset` metres across the path).
ImpactFigures measure_side_impact(const CarBuilder& build, Behavior behavior, float kmh, float yaw_deg);
ImpactFigures measure_side_impact_at(const CarBuilder& build, Behavior behavior, float kmh, float yaw_deg,
                                     float offset);

// The figures as a table, one column per preset.
std::string driving_table(const std::vector<std::pair<std::string, DrivingFigures>>& columns);

}  // namespace vehicle

#pragma once
// A driver for a course: it works the car's throttle, brake, steering and handbrake as a player
// would, along the course's route. It brakes for bends (the road's curvature and the route's
// speeds), steers back when it runs wide, backs out when it is stuck, and times the moving
// obstacles: it watches each one for a full cycle and then passes when the road will be clear.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "game/autopilot/autopilot_plan.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/physics/collider.hpp"

namespace vehicle {
class VehicleController;
}

namespace game {

class Autopilot : public engine::Component {
public:
    // The collider shapes whose corners it can work out.
    enum class Shape : std::uint8_t { None, Box, Round, Sphere };

    // The car it drives; the first controllable car of the world when unset.
    engine::Ref<vehicle::VehicleController> car;
    // What it would do with the car this step: pedals 0 to 1, steer -1 to 1 of the car's lock,
    // and the road-wheel angle that steer stands for (degrees, right positive).
    struct Demand {
        float throttle = 0, brake = 0, steer = 0, wheel_deg = 0;
    };
    // When set it only works out its demand and leaves the car's inputs alone: another hand (the
    // keyboard driver) turns the demand into key presses.
    bool demand_only = false;
    const Demand& demand() const { return demand_; }

    // Set by a driver on the player's controls (keys, pad): such a driver reverses imprecisely, so
    // it backs up no further than the end of a plank, bridge, gap or narrower road behind it. (Any
    // driver goes for a jump only while it can still reach the jump's speed by the ramp, and once it
    // has gone for one does not turn back.)
    bool on_player_controls = false;

    // When set, the pedals and the steer it wants go here each step instead of into the car (a
    // driver that works them through a player's controls).
    std::function<void(float throttle, float brake, float steer)> hands;

    // The course to follow; set before the first frame.
    void follow(AutopilotPlan plan);

    // Where the car is: metres along the road, and metres right of the centre line.
    float station() const { return station_; }
    float offset() const { return offset_; }
    // The speed it wants now, km/h.
    float target_speed() const { return target_kmh_; }
    // Times it had to back out of being stuck.
    int recoveries() const { return recoveries_; }

    void start() override;
    void fixed_update() override;

private:
    static constexpr int kLanes = 3;  // left of the line, on it, right of it
    // One physics step of a mover: the lanes it was in the way of (bit n for lane n), and how
    // many steps before this one it was seen in each lane's way, so a stretch of steps tells at
    // once whether it blocked a lane at all.
    struct Seen {
        unsigned in_way = 0;
        std::array<std::uint32_t, kLanes> before{};
    };
    // One moving part the road must be clear of: an obstacle's collider, with what it has been
    // seen to do over its last cycle (per physics step and lane: it was in the way).
    struct Mover {
        engine::Ref<engine::Object> part;
        // The part's first collider, the one whose shape is watched; looked up again once gone.
        engine::Ref<engine::Collider> collider;
        Shape shape = Shape::None;
        float station = 0;  // where it stands along the road
        float reach = 0;    // half its extent along the road
        float cycle = 6;    // seconds
        // The road there (fixed): its centre, its right direction seen from above, and the
        // three lanes' offsets.
        engine::Vec3 centre{}, right{};
        std::array<float, kLanes> lanes{};
        std::deque<Seen> seen;
        std::array<std::uint32_t, kLanes> blocked{};  // steps it was seen in each lane's way
        // What the lanes it blocks were last worked out from: the collider's centre and half size,
        // and the placement count of its object and of each parent. While they all stand, the
        // corners are where they were, and so are the lanes.
        engine::Vec3 was_center{}, was_half{};
        std::vector<std::pair<engine::Ref<engine::Object>, std::uint32_t>> was_placed;
        std::array<bool, kLanes> was_in_way{};
    };
    // Movers close together along the road, passed in one lane and one go.
    struct Zone {
        float from = 0, to = 0;
        std::vector<std::size_t> movers;
        int lane = 1;
        bool committed = false;
    };
    // Something that must not be touched at all (a release barrel): the line passes wide of it.
    struct KeepClear {
        float station = 0, offset = 0;
    };

    // The road every quarter metre from its start, the stations its searches step through: the
    // centre line seen from above, and the bend's and the route's speeds there.
    struct Sample {
        engine::Vec3 flat_centre{};
        float bend_kmh = 0, route_kmh = 0;
    };

    void find_obstacles();
    void watch_obstacles(float dt);
    // Which lanes the mover's part is in the way of now.
    std::array<bool, kLanes> blocks(Mover& m) const;
    // The sample at a station, or null for a station between samples or past the road's end.
    const Sample* sample(float station) const;
    engine::Vec3 flat_centre(float station) const;
    // The station of the centre-line point nearest to `at` seen from above, and how far that is.
    std::pair<float, float> nearest_station(engine::Vec3 at) const;
    float lane_offset(float station, int lane) const;
    float base_offset(float station) const;
    float line_offset(float station) const;
    float route_speed(float station) const;
    float bend_speed(float station) const;
    // The speed the road ahead allows here: its bends and the route's speeds, braked down to in
    // time; the route's speeds about `zone` left out.
    float speed_ahead(const Zone* zone) const;
    // The speed (km/h) to hold for the movers ahead: the fastest, from `wanted` up to what the road
    // allows, at which the car passes the next zone while it is clear; 0 when it must wait, at
    // `stop_at` with a run-up or at the latest at `last_stop`.
    float obstacle_speed(float wanted, float now_kmh, float* stop_at, float* last_stop);
    // Of the lanes in `lanes` (bit n for lane n), those in which the car, now at `from_kmh` and
    // going for `kmh`, passes the mover while it is clear.
    unsigned clear_when_passing(const Mover& m, unsigned lanes, float from_kmh, float kmh, float dt) const;
    void track_station();

    AutopilotPlan plan_;
    bool planned_ = false;
    std::vector<Sample> samples_;
    std::vector<Mover> movers_;
    std::vector<Zone> zones_;
    std::vector<KeepClear> keep_clear_;
    bool found_ = false;
    float station_ = 0, offset_ = 0;
    float target_kmh_ = 0;
    float stuck_for_ = 0, reversing_for_ = 0;
    bool backing_up_ = false;
    // The start of the ramp whose run-up the car is on, once it has gone for the jump.
    float committed_ramp_ = -1;
    int recoveries_ = 0;
    Demand demand_;
};

}  // namespace game

#pragma once
// What the autopilot knows of a course, handed to it by whoever reads the course: the road from
// start to end as stretches with their widths and what kind of driving each asks for (bends, jump
// ramps, the gaps they clear, planks and bridges with nothing to spare), where the road's surface
// lies at any station, and the route's speeds and line. The moving obstacles it finds in the
// world itself.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/core/math.hpp"

namespace game {

struct AutopilotPlan {
    // What a stretch of road asks of a driver.
    enum class Kind : std::uint8_t { Plain, Bend, Ramp, Gap };
    struct Stretch {
        float station = 0;  // where it starts, metres along the road
        float length = 0;   // along the centre line, metres
        float width = 10;
        Kind kind = Kind::Plain;
        float radius = 0;     // bends: metres
        bool narrow = false;  // a plank or a bridge: a car backing straight drifts off it
    };
    // A point of the route: the speed to drive at there (km/h) and the line (metres right of the
    // centre line), eased between points.
    struct RoutePoint {
        float station = 0, speed = 0, offset = 0;
    };

    // End to end in station order.
    std::vector<Stretch> road;
    float length = 0;  // metres, start to end
    // The road surface `offset` metres right of the centre line at a station, in the course's
    // space (the stations past the end on the last stretch). A plan without it is no plan.
    std::function<engine::Vec3(float station, float offset)> point;
    std::vector<RoutePoint> route;
    float start_station = 5;

    // The stretch a station lies on (the last one for stations past the end): the first whose end
    // is past the station, found by halving.
    const Stretch& stretch_at(float station) const;
    // True where the road has no surface (the air over a jump's gap).
    bool in_gap(float station) const { return stretch_at(station).kind == Kind::Gap; }
};

}  // namespace game

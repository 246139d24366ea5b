#pragma once
// The road's centre line, from its chain of track pieces: each piece starts where the one before
// it ended. Answers where a station (metres along the road) lies and which way the road runs there.

#include <string>
#include <vector>

#include "content/courses/course.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/vehicle/landing_shape.hpp"

namespace content {

enum class PieceShape { Straight, Curve, Slope, Ramp, Gap, Landing };

// Where a piece starts: a point and a heading in degrees (0 runs along +z, 90 along +x).
struct RoadFrame {
    engine::Vec3 position{};
    float heading = 0;
};

struct RoadSegment {
    const Placement* piece = nullptr;
    PieceShape shape = PieceShape::Straight;
    float start_station = 0;
    float length = 0;  // along the centre line, metres
    RoadFrame start;
    float angle = 0;   // curves: degrees, plus turns right
    float radius = 0;  // curves
    float rise = 0;    // slopes: height gained; ramps: height of the lip; gaps: minus the drop;
                       // landings: height of the deck
    float bank = 0;    // curves: degrees the road leans into the turn at its steepest
    float width = 10;
    float verge = 0;
    bool kerbs = true;
    bool rails = false;
    std::string surface = "asphalt";
    // Landings: the deck, the slope and its bends (its height is `rise`, its run `length`).
    vehicle::LandingShape landing;

    // A point of the piece's centre line `s` metres from its start, in the piece's own space
    // (its start at the origin, heading along +z), with the road's right and up directions there.
    struct Local {
        engine::Vec3 position, right, up;
        float heading = 0;  // degrees relative to the piece's start
    };
    Local local_at(float s) const;
    RoadFrame end() const;
};

class RoadPath {
public:
    RoadPath() = default;
    // Lays out the pieces; their fields must already be checked (see course_reader).
    RoadPath(const std::vector<Placement>& road, const CourseLook& look);

    float length() const { return length_; }
    const std::vector<RoadSegment>& segments() const { return segments_; }
    // The segment a station lies on (the last one for stations past the end).
    const RoadSegment& segment_at(float station) const;
    // The road surface `offset` metres right of the centre at a station, raised by `height`,
    // in the course's space; and the road's heading there.
    engine::Vec3 point(float station, float offset = 0, float height = 0) const;
    float heading(float station) const;
    // True where the road has no surface (the air over a jump's gap).
    bool in_gap(float station) const;
    // Segments looked at by lookups so far: the work they cost.
    std::size_t segments_examined() const { return examined_; }

private:
    std::vector<RoadSegment> segments_;
    float length_ = 0;
    mutable std::size_t examined_ = 0;
};

// Turns a point of a piece's own space into the course's space.
engine::Vec3 to_course(const RoadFrame& frame, engine::Vec3 local);

}  // namespace content

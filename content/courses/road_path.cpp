// Laying the track pieces end to end and sampling their centre line.
#include "content/courses/road_path.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using engine::Vec3;

// Zero slope at both ends, so a rise or a lean built on it starts and stops without a kink. The
// clamp also lets callers pass values over 1: the curve's lean does, and simply stays at full
// bank.
float smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A name not listed here, "bridge" and "plank" among them, is laid as a straight; the constructor
// tells those two apart by prefab again.
PieceShape shape_of(const std::string& prefab) {
    if (prefab == "curve" || prefab == "banked_curve") return PieceShape::Curve;
    if (prefab == "slope") return PieceShape::Slope;
    if (prefab == "ramp") return PieceShape::Ramp;
    if (prefab == "gap") return PieceShape::Gap;
    if (prefab == "landing") return PieceShape::Landing;
    return PieceShape::Straight;
}

}  // namespace

// Frames carry a heading but no pitch or lean, so a piece always begins level, whatever the one
// before did.
Vec3 to_course(const RoadFrame& frame, Vec3 local) {
    return frame.position + engine::Quat::euler(0, frame.heading, 0).rotate(local);
}

RoadSegment::Local RoadSegment::local_at(float s) const {
    // Distances outside the piece stick to its ends, which is how stations before the road or past
    // it still get a point.
    s = std::clamp(s, 0.0f, length);
    const float t = length > 0 ? s / length : 0;
    Local l;
    l.up = {0, 1, 0};
    switch (shape) {
        case PieceShape::Curve: {
            const float phi = s / radius;  // radians turned so far
            const float side = angle >= 0 ? 1.0f : -1.0f;
            // A 90 degree right turn of radius 40 ends at s = 62.8 with phi = 1.57: position (40,
            // 0, 40), heading 90. For -90, x and heading change sign while z stays.
            l.position = {side * radius * (1 - std::cos(phi)), 0, radius * std::sin(phi)};
            l.heading = side * phi * engine::kRadToDeg;
            // Lean in smoothly over the first and last fifth of the turn.
            const float lean = bank * smoothstep(std::min(t, 1 - t) * 5) * engine::kDegToRad;
            const engine::Quat turn = engine::Quat::euler(0, l.heading, 0);
            const Vec3 right = turn.rotate({1, 0, 0});
            // Turning right, the right side is the inside and goes down.
            l.right = right * std::cos(lean) - Vec3{0, 1, 0} * (side * std::sin(lean));
            // Tilted by the same angle as `right`, so the two stay perpendicular unit vectors.
            l.up = Vec3{0, 1, 0} * std::cos(lean) + right * (side * std::sin(lean));
            return l;
        }
        case PieceShape::Slope:
            l.position = {0, rise * smoothstep(t), s};
            break;
        case PieceShape::Ramp:
            // Straight up to the lip, without easing, so the ramp is still climbing where it ends.
            l.position = {0, rise * t, s};
            break;
        case PieceShape::Gap:
            l.position = {0, rise * t, s};
            break;
        case PieceShape::Landing:
            l.position = {0, landing.height_at(s), s};
            break;
        case PieceShape::Straight:
            l.position = {0, 0, s};
            break;
    }
    // Outside curves `right` is level and `up` vertical, even on a slope, so heights there are
    // measured straight up and not square to the surface.
    l.right = {1, 0, 0};
    return l;
}

RoadFrame RoadSegment::end() const {
    const Local l = local_at(length);
    RoadFrame f;
    // A ramp's lip and a landing's deck stand above the road, which goes on at its foot.
    const bool raised = shape == PieceShape::Ramp || shape == PieceShape::Landing;
    // A ramp with rise 1.5 has its lip at y = 1.5, yet the next piece starts at the ramp's own
    // starting height. Slopes and gaps do pass their height change on.
    f.position = to_course(start, raised ? Vec3{l.position.x, 0, l.position.z} : l.position);
    f.heading = start.heading + l.heading;
    return f;
}

RoadPath::RoadPath(const std::vector<Placement>& road, const CourseLook& look) {
    RoadFrame frame;
    for (const Placement& p : road) {
        RoadSegment seg;
        // Points into the caller's vector, which must outlive the path and not reallocate.
        seg.piece = &p;
        seg.shape = shape_of(p.prefab);
        seg.start = frame;
        seg.start_station = length_;
        const bool narrow = p.prefab == "bridge" || p.prefab == "plank";
        // A plank is also `narrow`, so its 3.4 has to be tested before the 7.0 of a bridge.
        seg.width = static_cast<float>(p.number("width", p.prefab == "plank" ? 3.4 : narrow ? 7.0 : look.road_width));
        seg.verge = static_cast<float>(p.number("verge", narrow || seg.shape == PieceShape::Gap ? 0.0 : look.verge));
        const bool jump = seg.shape == PieceShape::Gap || seg.shape == PieceShape::Ramp || seg.shape == PieceShape::Landing;
        seg.kerbs = p.flag("kerbs", !narrow && !jump);
        seg.rails = p.flag("rails", p.prefab == "bridge");
        const bool metal = seg.shape == PieceShape::Ramp || seg.shape == PieceShape::Landing;
        seg.surface = p.text("surface", narrow ? "wood" : metal ? "metal" : "asphalt");
        if (seg.shape == PieceShape::Curve) {
            seg.angle = static_cast<float>(p.number("angle", 90));
            seg.radius = static_cast<float>(p.number("radius", 40));
            seg.bank = static_cast<float>(p.number("bank", p.prefab == "banked_curve" ? 12 : 0));
            // Arc length, with the angle's sign dropped so that left turns also advance the
            // station: radius 40 and -90 degrees give 62.8 metres.
            seg.length = seg.radius * std::fabs(seg.angle) * engine::kDegToRad;
        } else if (seg.shape == PieceShape::Landing) {
            // Its run follows from its height, deck, slope and bends.
            seg.landing.height = seg.rise = static_cast<float>(p.number("rise", 1.5));
            seg.landing.deck = static_cast<float>(p.number("deck", seg.landing.deck));
            seg.landing.slope_deg = static_cast<float>(p.number("slope", seg.landing.slope_deg));
            // Taken only once height, deck and slope are set, since the run is worked out from
            // them.
            seg.length = seg.landing.length();
        } else {
            seg.length = static_cast<float>(p.number("length", 20));
            seg.rise = static_cast<float>(p.number("rise", seg.shape == PieceShape::Ramp ? 1.5 : 0));
            // Replaces the rise read above, so a gap takes its height from `drop` alone: a drop of
            // 2 gives a rise of -2.
            if (seg.shape == PieceShape::Gap) seg.rise = -static_cast<float>(p.number("drop", 0));
        }
        length_ += seg.length;
        // end() reads the segment's start, shape and length, so this comes after all its fields
        // are filled in.
        frame = seg.end();
        segments_.push_back(seg);
    }
}

// The road must have at least one piece. A station exactly on a joint belongs to the later piece:
// with two pieces of 20 metres, 20 gives the second, and 40 or more falls back to the last.
const RoadSegment& RoadPath::segment_at(float station) const {
    // Segments lie in station order: the first whose end is past the station, found by halving, so a
    // long road costs a lookup the logarithm of its pieces, not their number.
    const auto it =
        std::upper_bound(segments_.begin(), segments_.end(), station, [this](float s, const RoadSegment& seg) {
            // Written even by const lookups, so one path must not be queried from several threads
            // at once.
            ++examined_;
            return s < seg.start_station + seg.length;
        });
    return it == segments_.end() ? segments_.back() : *it;
}

Vec3 RoadPath::point(float station, float offset, float height) const {
    const RoadSegment& seg = segment_at(station);
    const RoadSegment::Local l = seg.local_at(station - seg.start_station);
    // Offset and height follow the banked axes, so in a right turn a point right of the centre
    // also lies lower.
    return to_course(seg.start, l.position + l.right * offset + l.up * height);
}

float RoadPath::heading(float station) const {
    const RoadSegment& seg = segment_at(station);
    // Headings add up without wrapping: after four right turns of 90 degrees the road reads 360,
    // not 0.
    return seg.start.heading + seg.local_at(station - seg.start_station).heading;
}

bool RoadPath::in_gap(float station) const {
    return segment_at(station).shape == PieceShape::Gap;
}

}  // namespace content

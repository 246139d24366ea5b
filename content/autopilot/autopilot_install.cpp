// A course told to the autopilot, and the autopilot driver installed with the game's courses.
#include "content/autopilot/autopilot_install.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "content/courses/course_reader.hpp"
#include "content/courses/road_path.hpp"
#include "content/library/game_data.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"

namespace content {

namespace {

// The road's pieces and the path laid out from them, kept together: the path's segments point at
// their pieces.
struct LaidRoad {
    // Members are initialised in the order they are declared, so pieces must stay declared above
    // path: the path is laid out from this object's own copy of the road, not from the caller's
    // vector, which may be gone by the time the path is used.
    LaidRoad(const std::vector<Placement>& road, const CourseLook& look) : pieces(road), path(pieces, look) {}
    std::vector<Placement> pieces;
    RoadPath path;
};

// The shapes that end as Plain are listed instead of left to a default, so a compiler that warns
// about unhandled enumerators points here when PieceShape gains one.
game::AutopilotPlan::Kind kind_of(PieceShape shape) {
    switch (shape) {
        case PieceShape::Curve:
            return game::AutopilotPlan::Kind::Bend;
        case PieceShape::Ramp:
            return game::AutopilotPlan::Kind::Ramp;
        case PieceShape::Gap:
            return game::AutopilotPlan::Kind::Gap;
        case PieceShape::Straight:
        case PieceShape::Slope:
        case PieceShape::Landing:
            break;
    }
    return game::AutopilotPlan::Kind::Plain;
}

}  // namespace

game::AutopilotPlan autopilot_plan(const Course& course) {
    // The laid road is shared because plan.point captures it: the plan outlives this function, and
    // the pieces and path live for as long as some copy of that callable does.
    auto laid = std::make_shared<const LaidRoad>(course.road, course.look);
    game::AutopilotPlan plan;
    plan.road.reserve(laid->path.segments().size());
    for (const RoadSegment& seg : laid->path.segments()) {
        game::AutopilotPlan::Stretch s;
        s.station = seg.start_station;
        s.length = seg.length;
        s.width = seg.width;
        s.kind = kind_of(seg.shape);
        s.radius = seg.radius;
        // A segment may have no piece, so the pointer is tested before the prefab name is read;
        // such a segment is not narrow.
        s.narrow = seg.piece && (seg.piece->prefab == "plank" || seg.piece->prefab == "bridge");
        plan.road.push_back(s);
    }
    plan.length = laid->path.length();
    plan.point = [laid](float station, float offset) { return laid->path.point(station, offset); };
    plan.route.reserve(course.route.size());
    for (const RoutePoint& p : course.route) plan.route.push_back({p.station, p.speed, p.offset});
    plan.start_station = course.start_station;
    return plan;
}

game::AutopilotDriver& install_autopilot(engine::World& world, const std::string& mode) {
    engine::Object& o = world.create_object("Autopilot Driver");
    o.keep_across_scene_loads();
    auto& driver = o.add_component<game::AutopilotDriver>();
    // A mode other than "keys" or "pad", the empty default included, leaves both flags false.
    driver.on_keys = mode == "keys";
    driver.by_pad = mode == "pad";
    // The course is read anew on each call. A course error does not leave the callable as an
    // exception: it is noted in DataFaults, where data_failed below finds it, and the caller gets
    // an empty plan.
    driver.plan_for = [](engine::World& w, int level) -> std::optional<game::AutopilotPlan> {
        try {
            return autopilot_plan(load_course(course_folder(), course_id(level)));
        } catch (const CourseError& e) {
            w.service<DataFaults>().note(std::string("course error: ") + e.what());
            return std::nullopt;
        }
    };
    driver.data_failed = [](const engine::World& w) {
        const auto* faults = w.find_service<DataFaults>();
        // The lookup can come back null, which counts as no failure.
        return faults && faults->any();
    };
    return driver;
}

}  // namespace content

// Building a course's track, start points, objects, hazard, sun and look.
#include "content/courses/course_builder.hpp"

#include <algorithm>

#include "content/courses/bend_signs.hpp"
#include "content/courses/course_reader.hpp"
#include "content/library/course_library.hpp"
#include "content/library/data_watch.hpp"
#include "content/prefabs/prefab_library.hpp"
#include "game/level/Course_Look.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/vehicle/camera_marker.hpp"

namespace content {

namespace {

using engine::Vec3;

// Makes the meshes of the track pieces now, so building only looks them up.
void warm_meshes(const PreparedCourse& p) {
    // Runs once the road is laid out, since a piece's mesh depends on its segment and on the
    // course's look. Prefabs that are not found or have no prepare_track are passed over here.
    CourseLibrary& lib = CourseLibrary::get();
    for (const RoadSegment& seg : p.road.segments())
        if (const Prefab* prefab = PrefabLibrary::get().find(seg.piece->prefab); prefab && prefab->prepare_track)
            prefab->prepare_track(lib, seg, p.course.look);
}

// Turns a placement into position, rotation and scale. On the road the heading is taken at the
// placement's station and its own y added: y 90 where the road heads 30 gives 120.
Pose pose_of(const PreparedCourse& p, const Placement& pl) {
    Pose pose;
    pose.scale = pl.scale;
    // An absolute placement takes nothing from the road, so road_width keeps the default that Pose
    // gives it.
    if (pl.absolute) {
        pose.position = pl.position;
        pose.rotation = engine::Quat::euler(pl.rotation);
        return pose;
    }
    pose.position = p.road.point(pl.station, pl.offset, pl.height);
    pose.rotation = engine::Quat::euler(pl.rotation.x, p.road.heading(pl.station) + pl.rotation.y, pl.rotation.z);
    pose.road_width = p.road.segment_at(pl.station).width;
    return pose;
}

// The course's extent, for the water or the void that surrounds it.
void bounds(const RoadPath& road, Vec3& lo, Vec3& hi) {
    // Both corners start at a real point of the road, so the box never takes in an origin the road
    // does not touch. Samples are 10 m apart on the centre line: a 95 m road is sampled from 0 to
    // 90, and the margin in build_hazard takes up the rest and the road's width.
    lo = hi = road.point(0);
    for (float s = 0; s <= road.length(); s += 10) {
        const Vec3 q = road.point(s);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    }
}

// The hazard comes from the look, not from a section, so an absolute placement is made up for it
// and built like the others. A road from x 0 to 200 gives a centre of 100 and a size of 1000, 400
// m beyond each end.
void build_hazard(BuildContext& ctx, const PreparedCourse& p) {
    Vec3 lo, hi;
    bounds(p.road, lo, hi);
    constexpr float kMargin = 400;
    Placement h;
    h.section = "hazard";
    h.absolute = true;
    h.name = p.course.look.hazard == "void" ? "Void" : "Water";
    const bool water = p.course.look.hazard == "water";
    h.prefab = water ? "water" : "void";
    // Water lies at the height the course sets; the void lies 30 m under the lowest sampled point
    // of the road, so it follows a road that descends.
    h.position = {(lo.x + hi.x) / 2, water ? p.course.look.hazard_height : lo.y - 30, (lo.z + hi.z) / 2};
    h.fields["size_x"].value = static_cast<double>(hi.x - lo.x + 2 * kMargin);
    h.fields["size_z"].value = static_cast<double>(hi.z - lo.z + 2 * kMargin);
    PrefabLibrary::get().find(h.prefab)->build(ctx, h, pose_of(p, h));
}

}  // namespace

// The level is read before the course is moved away, and the road is laid from the stored course,
// not from the emptied parameter.
std::unique_ptr<PreparedCourse> prepare_course(Course course) {
    auto p = std::make_unique<PreparedCourse>();
    p->level = course.level;
    p->course = std::move(course);
    p->road = RoadPath(p->course.road, p->course.look);
    warm_meshes(*p);
    return p;
}

std::unique_ptr<PreparedCourse> prepare_course(int level) {
    try {
        // While the game watches its files, the last good version of the course, not the file as it is now.
        std::optional<Course> kept = watched_course(course_id(level));
        auto p = prepare_course(kept ? std::move(*kept) : load_course(course_folder(), course_id(level)));
        // The level asked for wins over the one written in the file, because build_course names
        // the root by it.
        p->level = level;
        return p;
    } catch (const CourseError& e) {
        // A CourseError ends up as text in a fresh result, which makes ok() false; other
        // exceptions pass through to the caller.
        auto p = std::make_unique<PreparedCourse>();
        p->level = level;
        p->error = e.what();
        return p;
    }
}

// Expects a course whose ok() is true: p.error is not looked at, and prefab lookups are used
// without a null test because the reader has already checked the names.
engine::Object& build_course(engine::World& world, const PreparedCourse& p) {
    engine::Object& root = world.create_object("Course " + course_id(p.level));
    BuildContext ctx{world, root, p.course, p.road, CourseLibrary::get(), {}, {}, {}};
    const CourseLook& look = p.course.look;

    auto& course_look = root.add_component<game::Course_Look>();
    course_look.fog_color = look.fog_color;
    course_look.fog_density = look.fog_density;
    course_look.ambient = look.ambient;
    engine::Object& sun = world.create_object("Sun", &root);
    sun.transform().set_euler_angles({look.sun.x, look.sun.y, 0});
    sun.add_component<engine::DirectionalLight>();

    for (const RoadSegment& seg : p.road.segments())
        PrefabLibrary::get().find(seg.piece->prefab)->build_track(ctx, seg);
    place_bend_signs(ctx);

    const char* const kStarts[] = {"CAR_RESET_POS", "CAR_RESET_POS_1", "CAR_RESET_POS_2"};
    // Offsets count to the right of the centre line, so the order is centre, left, right, matching
    // the names above.
    const float offsets[] = {0, -kStartSpacing, kStartSpacing};
    for (int i = 0; i < 3; ++i) {
        engine::Object& start = world.create_object(kStarts[i], &root);
        start.transform().set_local_position(p.road.point(p.course.start_station, offsets[i], 0.3f));
        start.transform().set_local_euler_angles({0, p.road.heading(p.course.start_station), 0});
    }

    for (const Placement& pl : p.course.objects) PrefabLibrary::get().find(pl.prefab)->build(ctx, pl, pose_of(p, pl));
    // The roadside view needs a marker in the scene; a course that places none gets one beside the
    // road a little past the start (the view moves it on ahead of the car as it goes).
    bool roadside = false;
    // This has to follow the loop over the objects, or a marker placed by the course would be
    // missed and a second one added.
    for (const vehicle::CameraMarker* m : world.live<vehicle::CameraMarker>())
        roadside = roadside || m->kind == vehicle::CameraMarker::Kind::Roadside;
    if (!roadside) {
        // With the start at 5 the marker stands at station 35; on a road that ends sooner it
        // stands at the end. A 10 m wide road puts it 8 m right of the centre line.
        const float station = std::min(p.course.start_station + 30, p.road.length());
        const float aside = p.road.segment_at(station).width / 2 + 3;
        engine::Object& marker = world.create_object("Roadside Camera", &root);
        marker.transform().set_local_position(p.road.point(station, aside, 1.6f));
        marker.add_component<vehicle::CameraMarker>(vehicle::CameraMarker::Kind::Roadside);
    }
    build_hazard(ctx, p);
    // Work that prefabs put off while building runs last, when the objects of the course, the
    // hazard included, exist.
    for (const auto& link : ctx.links) link();
    return root;
}

}  // namespace content

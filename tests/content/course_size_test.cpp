// Large courses: up to the stated limits a course builds with work in proportion to its pieces (counted,
// not timed: the road's lookups and the depth of the physics' broadphase tree), and past them it is
// refused with a message naming the limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "content/courses/course_builder.hpp"
#include "content/courses/course_reader.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "support/test_world.hpp"

namespace {

namespace limits = content::course_limits;

struct Size {
    std::size_t pieces = 10;
    double piece_length = 1;
    std::size_t pickups = 0;
    std::size_t route_points = 2;
    std::size_t padding_bytes = 0;
};

// A course of one-metre straights (as long a road as the pieces make), with pickups spread along it.
std::string generated_course(const Size& size) {
    std::ostringstream t;
    t << "title = \"Generated\"\nlevel = 1\n";
    if (size.padding_bytes) t << "# " << std::string(size.padding_bytes, '-') << "\n";
    t << "road = [\n";
    for (std::size_t i = 0; i < size.pieces; ++i)
        t << "  { prefab = \"straight\", length = " << size.piece_length << " },\n";
    t << "]\n";
    // Stations may be written up to 100 km, so a longer road's goal comes before its end.
    const double length = std::min(static_cast<double>(size.pieces) * size.piece_length, 90000.0);
    t << "pickups = [\n";
    for (std::size_t i = 0; i < size.pickups; ++i)
        t << "  { prefab = \"coin_marker\", at = "
          << length * static_cast<double>(i) / static_cast<double>(size.pickups) << " },\n";
    t << "]\nroute = [";
    for (std::size_t i = 0; i < size.route_points; ++i)
        t << "[" << 0.5 + (length - 1) * static_cast<double>(i) / static_cast<double>(size.route_points - 1)
          << ", 50], ";
    t << "]\n[start]\nat = 0.5\n[goal]\nat = " << length - 0.5 << "\n";
    return t.str();
}

struct Work {
    std::size_t colliders = 0;
    std::size_t road_lookups = 0;  // segments the road's lookups looked at
    int tree_depth = 0;            // levels of the broadphase tree every box entry walks
};

Work build(const Size& size) {
    testing_support::TestWorld w;
    auto prepared = content::prepare_course(content::read_course("level_01", generated_course(size)));
    content::build_course(w.world(), *prepared);
    w.frames(1);
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::of(w.world());
    return {physics->collider_count(), prepared->road.segments_examined(), physics->broadphase_depth()};
}

TEST(CourseSize, TenTimesThePiecesCostAboutTenTimesTheWork) {
    const Work small = build({.pieces = 150, .pickups = 20});
    const Work large = build({.pieces = 1500, .pickups = 200});
    ASSERT_GT(large.colliders, 9 * small.colliders) << "the larger course is ten times the size";
    ASSERT_LT(large.colliders, 11 * small.colliders);
    // Ten times the lookups, each looking at about log2(pieces) segments: 10 x 11/7.
    EXPECT_GT(large.road_lookups, 8 * small.road_lookups);
    EXPECT_LT(large.road_lookups, 10 * small.road_lookups * 16 / 10)
        << small.road_lookups << " segments looked at for 150 pieces, " << large.road_lookups << " for 1500";
    // A tree about as deep as the logarithm of its boxes: ten times the boxes, a few levels more.
    EXPECT_LE(large.tree_depth, small.tree_depth + 8)
        << "tree " << small.tree_depth << " deep for 150 pieces, " << large.tree_depth << " for 1500";
    EXPECT_LT(large.tree_depth, 60);
}

TEST(CourseSize, ACourseAtTheLimitsIsRead) {
    const content::Course c = content::read_course(
        "level_01", generated_course({.pieces = limits::kMaxRoadPieces, .route_points = limits::kMaxRoutePoints}));
    EXPECT_EQ(c.road.size(), limits::kMaxRoadPieces);
    EXPECT_EQ(c.route.size(), limits::kMaxRoutePoints);
}

TEST(CourseSize, ACoursePastALimitIsRefusedWithTheLimitNamed) {
    struct Case {
        Size size;
        const char* message;
    };
    const Case cases[] = {
        {{.pieces = limits::kMaxRoadPieces + 1}, "level_01: line 3: road: 2001 pieces; a road has at most 2000"},
        {{.pieces = 100, .pickups = limits::kMaxPlacements},
         "pickups: 8001 entries; the sections beside the road hold at most 8000 together"},
        {{.pieces = 100, .route_points = limits::kMaxRoutePoints + 1}, "route: 8001 points; a route has at most 8000"},
        {{.pieces = 200, .piece_length = 600},
         "level_01: road: the road is 120000 m long; a course's road is at most 100000 m"},
        {{.padding_bytes = limits::kMaxFileBytes},
         "level_01: the file is larger than 1048576 bytes, the most a course file may hold"},
    };
    for (const Case& c : cases) {
        try {
            content::read_course("level_01", generated_course(c.size));
            ADD_FAILURE() << "read without complaint: " << c.message;
        } catch (const content::CourseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace

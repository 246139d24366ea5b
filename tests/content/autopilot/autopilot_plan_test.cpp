// A shipped course told to the autopilot: every road piece becomes a stretch at the same station,
// of the same length and width, bends with their radius, ramps and gaps as such, planks and bridges
// as narrow; the plan's road surface is the course's; its route and start are the course's.

#include "content/autopilot/autopilot_install.hpp"

#include <gtest/gtest.h>

#include "content/courses/course_reader.hpp"
#include "content/courses/road_path.hpp"
#include "content/library/game_data.hpp"

namespace {

using game::AutopilotPlan;

// Compares the autopilot's plan with the road path built from the same course, piece by piece and
// then point by point, for each level. The mapping of shapes to kinds is written out again here,
// so a changed mapping in the plan shows up as a failure; shapes without a case of their own count
// as Plain. Numbers are compared exactly, since the plan should carry the course's values
// unchanged.
AutopilotPlan::Kind expected_kind(content::PieceShape shape) {
    switch (shape) {
        case content::PieceShape::Curve:
            return AutopilotPlan::Kind::Bend;
        case content::PieceShape::Ramp:
            return AutopilotPlan::Kind::Ramp;
        case content::PieceShape::Gap:
            return AutopilotPlan::Kind::Gap;
        default:
            return AutopilotPlan::Kind::Plain;
    }
}

class ShippedCoursePlan : public ::testing::TestWithParam<int> {};

TEST_P(ShippedCoursePlan, TellsTheAutopilotTheCoursesRoadAndRoute) {
    const content::Course course = content::load_course(content::course_folder(), content::course_id(GetParam()));
    const content::RoadPath path(course.road, course.look);
    const AutopilotPlan plan = content::autopilot_plan(course);

    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(plan.road.size(), path.segments().size());
    EXPECT_EQ(plan.length, path.length());
    for (std::size_t i = 0; i < plan.road.size(); ++i) {
        const content::RoadSegment& seg = path.segments()[i];
        const AutopilotPlan::Stretch& s = plan.road[i];
        SCOPED_TRACE("piece " + std::to_string(i) + " (" + seg.piece->prefab + ")");
        EXPECT_EQ(s.station, seg.start_station);
        EXPECT_EQ(s.length, seg.length);
        EXPECT_EQ(s.width, seg.width);
        EXPECT_EQ(s.kind, expected_kind(seg.shape));
        // The radius is checked for bends alone; other kinds may hold whatever they like there.
        if (s.kind == AutopilotPlan::Kind::Bend) {
            EXPECT_EQ(s.radius, seg.radius);
        }
        // Narrowness follows the prefab's name, not its shape: a plank may be Plain in kind and
        // still has to be marked narrow.
        EXPECT_EQ(s.narrow, seg.piece->prefab == "plank" || seg.piece->prefab == "bridge");
    }
    // The point function is called below, so an empty one must end the test here.
    ASSERT_TRUE(plan.point);
    // Steps of 7.3 m land at varying places within the pieces, and the walk runs up to 10 m past
    // the end, where plan and path must still agree. The offsets cover the left side, the centre
    // line and the right.
    for (float station = 0; station <= path.length() + 10; station += 7.3f)
        for (float offset : {-3.0f, 0.0f, 2.5f}) {
            const engine::Vec3 a = plan.point(station, offset), b = path.point(station, offset);
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << station << " m, " << offset << " m right";
        }
    ASSERT_EQ(plan.route.size(), course.route.size());
    for (std::size_t i = 0; i < plan.route.size(); ++i) {
        EXPECT_EQ(plan.route[i].station, course.route[i].station);
        EXPECT_EQ(plan.route[i].speed, course.route[i].speed);
        EXPECT_EQ(plan.route[i].offset, course.route[i].offset);
    }
    EXPECT_EQ(plan.start_station, course.start_station);
}

// Range leaves out its end, so this covers levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedCoursePlan, ::testing::Range(1, 11));

TEST(ShippedCoursePlan, ThePlanOutlivesTheCourseItWasMadeFrom) {
    AutopilotPlan plan;
    engine::Vec3 expected{};
    {
        const content::Course course = content::load_course(content::course_folder(), content::course_id(1));
        expected = content::RoadPath(course.road, course.look).point(40, 1);
        // The course dies at the end of this block, while the plan is used after it. The point
        // function must therefore own the road data it needs; a reference kept to the course would
        // dangle.
        plan = content::autopilot_plan(course);
    }
    const engine::Vec3 got = plan.point(40, 1);
    EXPECT_TRUE(got.x == expected.x && got.y == expected.y && got.z == expected.z);
}

}  // namespace

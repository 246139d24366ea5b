// Every course has a roadside camera marker, so all six camera views work on every level: placed
// beside the road near the start when the course file names none.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/courses/course_builder.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/vehicle/camera_marker.hpp"
#include "support/test_world.hpp"

namespace {

class RoadsideMarker : public ::testing::TestWithParam<int> {};

TEST_P(RoadsideMarker, TheCourseHasOneBesideItsRoad) {
    testing_support::TestWorld w;
    auto prepared = content::prepare_course(GetParam());
    ASSERT_TRUE(prepared->ok()) << prepared->error;
    content::build_course(w.world(), *prepared);
    int roadside = 0;
    for (const vehicle::CameraMarker* m : w->live<vehicle::CameraMarker>()) {
        if (m->kind != vehicle::CameraMarker::Kind::Roadside) continue;
        ++roadside;
        // Off the road but within sight of it: nearest the road's centre line, and how far.
        const engine::Vec3 at = m->object().transform().position();
        float nearest = 1e9f, width = 0;
        for (float s = 0; s < prepared->road.length(); s += 1) {
            const engine::Vec3 c = prepared->road.point(s);
            const float d = std::hypot(at.x - c.x, at.z - c.z);
            if (d < nearest) {
                nearest = d;
                width = prepared->road.segment_at(s).width;
            }
        }
        EXPECT_GT(nearest, width / 2) << "off the road";
        EXPECT_LT(nearest, width / 2 + 10) << "beside it";
    }
    EXPECT_EQ(roadside, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RoadsideMarker, ::testing::Range(1, 11),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

}  // namespace

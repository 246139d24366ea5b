// Every shipped course has a landmark of its own, standing well clear of every stretch of its road.

#include <gtest/gtest.h>

#include <cmath>

#include "content/courses/course_builder.hpp"
#include "content/courses/road_path.hpp"

namespace {

// Prepares courses 1 to 10 from their data, with no world built, and measures each landmark
// placement against centre-line points sampled along the whole road.
TEST(Landmarks, EveryCourseHasOneWellClearOfItsRoad) {
    for (int level = 1; level <= 10; ++level) {
        auto prepared = content::prepare_course(level);
        ASSERT_TRUE(prepared->ok()) << prepared->error;
        int landmarks = 0;
        for (const content::Placement& p : prepared->course.objects) {
            if (p.prefab != "landmark") continue;
            ++landmarks;
            const engine::Vec3 at = prepared->road.point(p.station, p.offset);
            float nearest = 1e9f;
            for (float s = 0; s <= prepared->road.length(); s += 2) {
                const engine::Vec3 c = prepared->road.point(s);
                // Height is left out, so standing far above or below the road earns no clearance.
                // The distance runs from the centre line, not the road's edge.
                nearest = std::min(nearest, std::hypot(at.x - c.x, at.z - c.z));
            }
            EXPECT_GT(nearest, 30) << "level " << level << ": the landmark at " << p.station;
        }
        EXPECT_GE(landmarks, 1) << "level " << level;
    }
}

}  // namespace

// The bend signs: sharp bends are found from the road's curvature (a tight turn is one, a gentle
// sweep and a straight are none, whichever way it turns), and every shipped course gets chevron
// boards beyond the verge on the outside of its sharp bends, pointing the way the road turns.

#include "content/courses/bend_signs.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "content/courses/course_builder.hpp"
#include "platform/engine/core/object.hpp"
#include "support/test_world.hpp"

namespace {

using content::Placement;
using content::RoadPath;

Placement piece(const char* prefab, std::initializer_list<std::pair<const char*, double>> fields) {
    Placement p;
    p.prefab = prefab;
    for (const auto& [name, value] : fields) p.fields[name].value = value;
    return p;
}

TEST(BendSigns, SharpBendsAreFoundFromTheRoadsCurvature) {
    struct Case {
        const char* what;
        double angle, radius;
        int bends;
    };
    const Case cases[] = {
        {"a tight right", 90, 50, 1}, {"a tight left", -90, 50, 1},   {"a hairpin", 180, 25, 1},
        {"a long sweep", 30, 200, 0}, {"a wide quarter", 90, 150, 0}, {"a small kink", 20, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Placement> road = {piece("straight", {{"length", 100}}),
                                             piece("curve", {{"angle", c.angle}, {"radius", c.radius}}),
                                             piece("straight", {{"length", 100}})};
        const RoadPath path(road, content::CourseLook{});
        const auto bends = content::find_sharp_bends(path);
        ASSERT_EQ(static_cast<int>(bends.size()), c.bends);
        if (c.bends == 0) continue;
        const float arc = static_cast<float>(c.radius * std::fabs(c.angle) * engine::kPi / 180);
        EXPECT_EQ(bends[0].direction, c.angle > 0 ? 1 : -1);
        EXPECT_NEAR(bends[0].entry, 100, 5.1f);
        EXPECT_NEAR(bends[0].exit, 100 + arc, 5.1f);
    }
}

class ShippedBendSigns : public ::testing::TestWithParam<int> {};

TEST_P(ShippedBendSigns, BoardsStandOutsideEverySharpBendClearOfTheRoad) {
    auto prepared = content::prepare_course(GetParam());
    ASSERT_TRUE(prepared->ok()) << prepared->error;
    const auto bends = content::find_sharp_bends(prepared->road);
    testing_support::TestWorld w;
    engine::Object& root = content::build_course(w.world(), *prepared);
    engine::Object* holder = root.find_child("Bend_Signs");
    if (bends.empty()) {
        EXPECT_EQ(holder, nullptr);
        return;
    }
    ASSERT_NE(holder, nullptr);
    int boards = 0;
    for (const engine::Object* sign : holder->children()) {
        ++boards;
        const engine::Vec3 at = sign->transform().local_position();
        // Nearest point of the centre line: the board stands past the road's edge.
        float best = 1e30f, half_width = 0;
        for (float s = 0; s <= prepared->road.length(); s += 1) {
            const engine::Vec3 c = prepared->road.point(s);
            const float d = std::hypot(at.x - c.x, at.z - c.z);
            if (d < best) best = d, half_width = prepared->road.segment_at(s).width / 2;
        }
        EXPECT_GT(best, half_width + 0.5f) << "a board on the road at " << at.x << ", " << at.z;
    }
    EXPECT_GE(boards, static_cast<int>(bends.size()));
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedBendSigns, ::testing::Range(1, 11));

}  // namespace

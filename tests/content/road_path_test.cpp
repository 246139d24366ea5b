// The road laid out from its pieces: where stations lie, which way the road runs, how slopes,
// banked turns and jumps shape it.

#include "content/courses/road_path.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using content::Placement;
using content::RoadPath;
using engine::Vec3;

Placement piece(const char* prefab, std::initializer_list<std::pair<const char*, double>> fields) {
    Placement p;
    p.prefab = prefab;
    for (const auto& [name, value] : fields) p.fields[name].value = value;
    return p;
}

TEST(RoadPath, PiecesChainEndToEndThroughTurnsSlopesAndJumps) {
    const std::vector<Placement> road = {
        piece("straight", {{"length", 50}}),           piece("curve", {{"angle", -90}, {"radius", 20}}),
        piece("slope", {{"length", 40}, {"rise", 6}}), piece("ramp", {{"length", 8}, {"rise", 1.5}}),
        piece("gap", {{"length", 10}, {"drop", 2}}),   piece("straight", {{"length", 30}}),
    };
    const RoadPath path(road, content::CourseLook{});
    const float quarter = 20 * engine::kPi / 2;
    EXPECT_NEAR(path.length(), 50 + quarter + 40 + 8 + 10 + 30, 1e-3f);
    struct Case {
        float station;
        Vec3 at;
        float heading;
    };
    const Case cases[] = {
        {25, {0, 0, 25}, 0},
        // A left turn of 90 degrees ends 20 m to the left, heading along -x.
        {50 + quarter, {-20, 0, 70}, -90},
        // The slope rises smoothly: half way up at its middle.
        {50 + quarter + 20, {-40, 3, 70}, -90},
        {50 + quarter + 40, {-60, 6, 70}, -90},
        // The ramp's lip stands above the road, which goes on at the old height past the gap's drop.
        {50 + quarter + 40 + 7.99f, {-67.99f, 6 + 1.5f * 7.99f / 8, 70}, -90},
        {50 + quarter + 58, {-78, 4, 70}, -90},
    };
    for (const Case& c : cases) {
        const Vec3 p = path.point(c.station);
        EXPECT_NEAR(p.x, c.at.x, 1e-2f) << c.station;
        EXPECT_NEAR(p.y, c.at.y, 1e-2f) << c.station;
        EXPECT_NEAR(p.z, c.at.z, 1e-2f) << c.station;
        EXPECT_NEAR(std::remainder(path.heading(c.station) - c.heading, 360.0f), 0, 1e-2f) << c.station;
    }
    EXPECT_TRUE(path.in_gap(50 + quarter + 52));
    EXPECT_FALSE(path.in_gap(50 + quarter + 47));
    // Offsets are to the right of the direction of travel: heading -90 runs along -x, right is +z.
    const Vec3 right = path.point(50 + quarter + 20, 3) - path.point(50 + quarter + 20);
    EXPECT_NEAR(right.z, 3, 1e-3f);
}

TEST(RoadPath, BankedTurnsLeanIntoTheTurnAndLevelOutAtTheirEnds) {
    const std::vector<Placement> road = {piece("banked_curve", {{"angle", 90}, {"radius", 40}, {"bank", 15}})};
    const RoadPath path(road, content::CourseLook{});
    const content::RoadSegment& seg = path.segments().front();
    // Mid-turn, a right turn's right (inner) edge lies lower by the full bank angle.
    const auto mid = seg.local_at(seg.length / 2);
    EXPECT_NEAR(std::asin(-mid.right.y) * engine::kRadToDeg, 15, 1e-2f);
    EXPECT_GT(mid.up.x * std::cos(mid.heading * engine::kDegToRad), 0) << "the surface faces the inside";
    EXPECT_NEAR(seg.local_at(0).right.y, 0, 1e-6f);
    EXPECT_NEAR(seg.local_at(seg.length).right.y, 0, 1e-6f);
}

}  // namespace

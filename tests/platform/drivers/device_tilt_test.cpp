// A phone browser's orientation angles become the gravity the game's tilt steering reads.

#include "platform/drivers/sdl/device_tilt.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct OrientationCase {
    const char* held;
    float beta, gamma;
    int screen_angle;
    engine::Vec3 gravity;
};

class GravityFromOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(GravityFromOrientation, PointsWhereGravityPullsAlongTheScreen) {
    const OrientationCase& c = GetParam();
    const engine::Vec3 g = drivers::sdl::gravity_from_orientation(c.beta, c.gamma, c.screen_angle);
    EXPECT_NEAR(g.x, c.gravity.x, 1e-5f) << c.held;
    EXPECT_NEAR(g.y, c.gravity.y, 1e-5f) << c.held;
    EXPECT_NEAR(g.z, c.gravity.z, 1e-5f) << c.held;
    EXPECT_NEAR(std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z), 1.0f, 1e-5f) << c.held;
}

const float kHalf = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    HeldEveryWay, GravityFromOrientation,
    ::testing::Values(
        OrientationCase{"flat on a table, face up", 0, 0, 0, {0, 0, -1}},
        OrientationCase{"upright in portrait", 90, 0, 0, {0, -1, 0}},
        OrientationCase{"portrait, lowered on its right edge", 0, 30, 0, {0.5f, 0, -std::sqrt(0.75f)}},
        OrientationCase{"portrait, lowered on its left edge", 0, -30, 0, {-0.5f, 0, -std::sqrt(0.75f)}},
        // Turned a quarter anticlockwise into landscape, the device's left edge (its x's minus side) is down.
        OrientationCase{"upright in landscape, turned anticlockwise", 0, -90, 90, {0, -1, 0}},
        OrientationCase{"upright in landscape, turned clockwise", 0, 90, 270, {0, -1, 0}},
        // In landscape (anticlockwise) the screen's right edge is the device's bottom, which beta lowers.
        OrientationCase{"landscape, lowered on the screen's right edge", 45, -90, 90, {kHalf, -kHalf, 0}},
        OrientationCase{"landscape, lowered on the screen's left edge", -45, -90, 90, {-kHalf, -kHalf, 0}},
        OrientationCase{"upside down in portrait, upright on the screen", -90, 0, 180, {0, -1, 0}},
        // An angle the page rounds to a quarter turn, and one given past a whole turn.
        OrientationCase{"landscape at a screen angle of -90", 0, 90, -90, {0, -1, 0}},
        OrientationCase{"landscape at a screen angle of 450", 0, -90, 450, {0, -1, 0}}));

}  // namespace

// The landing's profile: level on its deck, down to the ground at its end, and nowhere a step or a
// bend sharper than its radii allow.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/math.hpp"
#include "platform/vehicle/landing_shape.hpp"

namespace {

struct Case {
    float height, deck, slope_deg, knuckle, foot;
};

class LandingShapeTest : public ::testing::TestWithParam<Case> {};

TEST_P(LandingShapeTest, FallsSmoothlyFromTheDeckToTheGroundNoSteeperThanItsSlope) {
    const Case c = GetParam();
    vehicle::LandingShape s;
    s.height = c.height;
    s.deck = c.deck;
    s.slope_deg = c.slope_deg;
    s.knuckle_radius = c.knuckle;
    s.foot_radius = c.foot;
    const float length = s.length();
    ASSERT_GT(length, c.deck + c.height / std::tan(c.slope_deg * engine::kDegToRad) * 0.99f);
    EXPECT_FLOAT_EQ(s.height_at(0), c.height);
    EXPECT_FLOAT_EQ(s.height_at(c.deck), c.height);
    EXPECT_NEAR(s.height_at(length), 0, 1e-4f);
    EXPECT_NEAR(s.height_at(length + 5), 0, 1e-4f);
    const float most = std::tan(c.slope_deg * engine::kDegToRad);
    // Bends too wide for the height are narrowed alike until they fit.
    const float fit = std::min(1.0f, c.height / (most * most * (c.knuckle + c.foot) / 2));
    const float tightest = std::min(c.knuckle, c.foot) * fit;
    constexpr float kStep = 0.05f;
    float last_slope = 0;
    for (float x = kStep; x <= length + 1; x += kStep) {
        const float slope = (s.height_at(x - kStep) - s.height_at(x)) / kStep;
        // Down only, never steeper than the slope, and bending no faster than the tighter radius.
        EXPECT_GE(slope, -1e-4f) << x;
        EXPECT_LE(slope, most * 1.001f) << x;
        EXPECT_LE(std::fabs(slope - last_slope), kStep / tightest * 1.05f + 1e-4f) << x;
        last_slope = slope;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LandingShapeTest,
                         ::testing::Values(Case{1.4f, 7, 8, 50, 70}, Case{1.2f, 0, 6, 30, 40},
                                           // Bends too wide for the height: they meet, no straight.
                                           Case{0.5f, 3, 10, 80, 80}));

}  // namespace

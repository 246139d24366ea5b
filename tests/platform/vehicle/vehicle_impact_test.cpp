// A car sliding sideways into a thin post stays on its wheels: at 50 km/h, yawed 45 degrees, the
// body rises less than 0.3 m and tilts less than 20 degrees wherever along its side the post meets
// it, in both presets; and the post was met (the hit did tilt it a little).

#include <gtest/gtest.h>

#include "platform/vehicle/proving_ground.hpp"
#include "support/test_car.hpp"

namespace {

using vehicle::Behavior;

vehicle::VehicleController& test_car(engine::World& world, engine::Vec3 at, float heading) {
    testing_support::TestCarOptions o;
    o.position = at;
    o.heading = heading;
    return testing_support::build_test_car(world, o);
}

class SideImpact : public ::testing::TestWithParam<Behavior> {};

TEST_P(SideImpact, APostHitSidewaysCannotThrowTheCarUpOrRollIt) {
    float most_tilt = 0;
    for (float offset : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(offset);
        const vehicle::ImpactFigures f = vehicle::measure_side_impact_at(test_car, GetParam(), 50, 45, offset);
        EXPECT_LT(f.rise_m, 0.3f);
        EXPECT_LT(f.tilt_deg, 20.0f);
        EXPECT_LT(f.airborne_s, 0.1f);
        most_tilt = std::max(most_tilt, f.tilt_deg);
    }
    EXPECT_GT(most_tilt, 1.0f) << "the post was never met";
}

INSTANTIATE_TEST_SUITE_P(Presets, SideImpact, ::testing::Values(Behavior::Simulator, Behavior::Drift),
                         [](const auto& p) { return std::string(p.param == Behavior::Drift ? "Drift" : "Simulator"); });

}  // namespace

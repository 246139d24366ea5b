// The car in the air: it falls freely, with nothing holding it up, and levels itself only weakly,
// so a car that leaves a ramp tilted is still tilted when it comes down; at every frame time.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_car.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;

class VehicleAirTest : public ::testing::TestWithParam<float> {
protected:
    testing_support::TestWorld w{GetParam()};
};

TEST_P(VehicleAirTest, FallsFreelyAndKeepsMostOfItsTiltOverAJumpsFlight) {
    testing_support::TestCarOptions o;
    o.position = {0, 60, 0};
    vehicle::VehicleController& car = testing_support::build_test_car(w.world(), o);
    // Rolled 20 degrees to the left and nose up 10, as off a ramp taken badly.
    car.object().transform().set_rotation(engine::Quat::axis_angle({0, 0, 1}, 20) *
                                          engine::Quat::axis_angle({1, 0, 0}, -10));
    w.frames(1);
    engine::Rigidbody* body = car.body();
    ASSERT_NE(body, nullptr);
    body->set_velocity({0, 0, 0});
    body->set_angular_velocity({0, 0, 0});
    const double start = w->time().time();
    w.run_for(0.8);
    const float flown = static_cast<float>(w->time().time() - start);
    // A free fall: nothing lifts it (the air's drag at this speed is a fraction of a per cent).
    EXPECT_NEAR(-body->velocity().y, 9.81f * flown, 0.02f * 9.81f * flown);
    // Over the second a jump's flight lasts the levelling has taken only a little of the tilt.
    const Vec3 right = car.object().transform().right(), forward = car.object().transform().forward();
    const float roll = std::asin(std::clamp(right.y, -1.0f, 1.0f)) * engine::kRadToDeg;
    const float pitch = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * engine::kRadToDeg;
    EXPECT_GT(std::fabs(roll), 16.0f);
    EXPECT_GT(pitch, 7.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, VehicleAirTest, ::testing::Values(1.0f / 20, 1.0f / 30, 1.0f / 60, 1.0f / 144),
                         [](const auto& p) { return std::to_string(static_cast<int>(std::round(1 / p.param))) + "fps"; });

}  // namespace

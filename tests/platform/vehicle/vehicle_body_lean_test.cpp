// The drawn body leans with the car: it rolls to the outside of a turn, dives under braking and
// squats under power, a few degrees at most, and sits level at rest.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "vehicle_fixture.hpp"

namespace {

using engine::Vec3;

class VehicleBodyLeanTest : public testing_support::VehicleFixture {
protected:
    // The test car with a drawn body under it, found by its name.
    vehicle::VehicleController& car_with_body() {
        auto& c = car({0, 0.3f, -1500});
        body = &w->create_object("Body_Model", &c.object());
        w.run_for(1.0);
        return c;
    }
    // The drawn body's nose down (positive) and its right side down (positive), degrees.
    float nose_down() const { return -std::asin(body->transform().forward().y) * engine::kRadToDeg; }
    float right_down() const { return -std::asin(body->transform().right().y) * engine::kRadToDeg; }
    engine::Object* body = nullptr;
};

TEST_F(VehicleBodyLeanTest, TheBodyRollsOutOfTurnsAndPitchesWithBrakesAndPower) {
    auto& c = car_with_body();
    EXPECT_NEAR(nose_down(), 0, 0.3f) << "level at rest";
    EXPECT_NEAR(right_down(), 0, 0.3f);
    c.throttle_input = 1;
    w.run_for(1.0);
    EXPECT_LT(nose_down(), -1.0f) << "squats under power";
    while (c.speed() < 70) w.frames(1);
    c.throttle_input = 0.4f;
    c.steer_input = 0.6f;
    w.run_for(2.0);
    EXPECT_LT(right_down(), -1.0f) << "a right turn leans the body to the left";
    EXPECT_GT(right_down(), -c.max_lean - 0.1f);
    c.steer_input = 0;
    c.throttle_input = 0;
    w.run_for(1.0);
    c.brake_input = 1;
    w.run_for(0.5);
    EXPECT_GT(nose_down(), 1.0f) << "dives under braking";
    EXPECT_LT(nose_down(), c.max_lean + 0.1f);
}

}  // namespace

// The car when a part of it goes away while it drives: a destroyed wheel drops out of every step
// and the car drives on on the other three.

#include "platform/vehicle/vehicle_controller.hpp"

#include <gtest/gtest.h>

#include "platform/engine/core/object.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"
#include "vehicle_fixture.hpp"

namespace {

using engine::Vec3;

class VehicleControllerTest : public testing_support::VehicleFixture {
protected:
    VehicleControllerTest() : VehicleFixture({200, 1, 600}) {}

    vehicle::VehicleController& driving_car() {
        auto& c = car({0, 0.3f, -250});
        w.run_for(1.0);
        c.throttle_input = 0.6f;
        while (c.speed() < 40 && w->time().time() < 20) w.frames(1);
        return c;
    }
};

TEST_F(VehicleControllerTest, CarDrivesOnOnThreeWheelsWhenOneIsDestroyed) {
    // Each wheel in turn: a steered one, a driven one, and the one that tells the drift.
    for (std::size_t lost : {std::size_t{0}, std::size_t{2}, std::size_t{3}}) {
        SCOPED_TRACE(lost);
        auto& c = driving_car();
        ASSERT_GE(c.speed(), 40);
        w->destroy(c.wheels[lost]->object());
        w.frames(1);
        EXPECT_FALSE(c.wheels[lost]);
        const Vec3 from = c.object().transform().position();
        w.run_for(2.0);
        EXPECT_GT(c.speed(), 20) << "still driving";
        EXPECT_GT(c.object().transform().position().z - from.z, 15) << "forwards";
        EXPECT_FALSE(c.drifting() && lost == 3) << "no rear-right wheel, no drift reading";
        // The car leans on its missing corner, so one of the other three may lift.
        int grounded = 0;
        for (vehicle::VehicleWheel* wheel : c.wheels)
            if (wheel && wheel->collider().is_grounded()) ++grounded;
        EXPECT_GE(grounded, 2);
        EXPECT_EQ(c.sound_sources().size(), 13u) << "ten car sounds and three skid sounds";
        w->destroy(c.object());
        w.frames(1);
    }
}

}  // namespace

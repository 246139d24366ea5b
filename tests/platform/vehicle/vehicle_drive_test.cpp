// Driving the test car on flat ground: rest, acceleration, top speed, reverse, drifting.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"
#include "vehicle_fixture.hpp"

namespace {

using vehicle::VehicleController;

// Uses the fixture's default slab and External controls, so the inputs a test sets are what drives
// the car.
class VehicleDriveTest : public testing_support::VehicleFixture {
protected:
    // Hides the fixture's car(at) to fix the start. The slab is 4000 long and centred on the
    // origin, so z = -1500 leaves 3500 ahead for the top speed run and 500 behind for reversing.
    VehicleController& car() { return VehicleFixture::car({0, 0.3f, -1500}); }
    // Runs until the car is at least this fast, at most `limit` seconds; returns the time taken.
    double time_to(VehicleController& c, float kmh, double limit) {
        // The limit keeps a car that never gets there from hanging the test: the result is then
        // about `limit`, so a caller's upper bound must lie below it, as 12 does below 30.
        double start = w->time().time();
        while (c.speed() < kmh && w->time().time() - start < limit) w.frames(1);
        return w->time().time() - start;
    }
};

TEST_F(VehicleDriveTest, DroppedCarSettlesAndStaysStill) {
    auto& c = car();
    w.run_for(3.0);
    engine::Vec3 rested = c.object().transform().position();
    float peak = 0;
    for (int i = 0; i < 180; ++i) {
        w.frames(1);
        // The peak catches a brief twitch that the end position would hide. The distance check
        // catches slow creep: at 0.1 km/h a car covers about 28 mm in a second, well over the 5 mm
        // allowed.
        peak = std::max(peak, c.speed());
    }
    EXPECT_LT(peak, 0.1f);
    EXPECT_TRUE(c.all_wheels_grounded());
    engine::Vec3 moved = c.object().transform().position() - rested;
    EXPECT_LT(moved.length(), 0.005f) << "creep";
    // Resting on its springs, not on the body.
    EXPECT_GT(c.object().transform().position().y, -0.2f);
}

TEST_F(VehicleDriveTest, FullThrottleReachesHundredPlausiblyAndTopSpeedHolds) {
    auto& c = car();
    w.run_for(1.0);
    c.throttle_input = 1;
    double t100 = time_to(c, 100, 30);
    EXPECT_GT(t100, 3.5);
    EXPECT_LT(t100, 12.0);
    w.run_for(40);
    EXPECT_NEAR(c.speed(), c.max_speed, 8);
    // Both start beyond any real reading, so the first frame replaces them.
    float low = 1e9f, high = 0;
    for (int i = 0; i < 300; ++i) {
        w.frames(1);
        low = std::min(low, c.speed());
        high = std::max(high, c.speed());
    }
    EXPECT_LT(high - low, 3.0f);
    EXPECT_LE(high, c.max_speed + 2);
    EXPECT_GE(c.current_gear(), 3);
    // Straight ahead all the way.
    EXPECT_LT(std::fabs(c.object().transform().position().x), 3.0f);
}

TEST_F(VehicleDriveTest, ReverseDrivesBackwardsWithPositiveSpeed) {
    struct Case {
        bool semi_automatic;
        float throttle, brake;
    };
    for (Case k : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        SCOPED_TRACE(k.semi_automatic ? "gear change to reverse" : "brake held at a standstill");
        auto& c = car();
        c.semi_automatic_gear = k.semi_automatic;
        w.run_for(1.0);
        if (k.semi_automatic) c.change_gear(-1);
        w.run_for(0.5);
        engine::Vec3 start = c.object().transform().position();
        c.throttle_input = k.throttle;
        c.brake_input = k.brake;
        w.run_for(3.0);
        EXPECT_EQ(c.current_gear(), -1);
        // forward_speed() is signed while speed() stays positive in reverse.
        EXPECT_LT(c.forward_speed(), -10);
        EXPECT_GT(c.speed(), 10);
        EXPECT_LT(c.object().transform().position().z, start.z - 5);
        // Each pass builds its car at the same spot, so the old one has to be gone first; the
        // extra frame lets the destruction finish.
        w.world().destroy(c.object());
        w.frames(1);
    }
}

}  // namespace

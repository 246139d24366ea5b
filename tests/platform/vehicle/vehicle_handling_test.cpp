// How the test car handles in each preset, held to the bands the car is built to: acceleration and
// launch, braking and the anti-lock, braking in a turn, cornering grip, bends, slides, coasting,
// ramp jumps, parking on a slope and top speed. The drives
// are the proving ground's, on a fixed frame time.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/proving_ground.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_car.hpp"

namespace {

using vehicle::Behavior;

vehicle::VehicleController& test_car(engine::World& world, engine::Vec3 at, float heading) {
    testing_support::TestCarOptions o;
    o.position = at;
    o.heading = heading;
    return testing_support::build_test_car(world, o);
}

struct Bands {
    const char* name;
    Behavior behavior;
    float brake_min_m, brake_max_m;
    float grip_min_g, grip_max_g;
    float bend_slip_max_deg;
};

const Bands kPresets[] = {
    {"simulator", Behavior::Simulator, 36, 40, 0.85f, 0.95f, 10},
    {"drift", Behavior::Drift, 0, 45, 0.70f, 0.85f, 20},
};

class VehicleHandlingTest : public ::testing::TestWithParam<Bands> {};

TEST_P(VehicleHandlingTest, AntiLockStopsShorterWithTheWheelsTurning) {
    const Bands& b = GetParam();
    vehicle::BrakeFigures on = vehicle::measure_braking(test_car, b.behavior, true);
    vehicle::BrakeFigures off = vehicle::measure_braking(test_car, b.behavior, false);
    EXPECT_GE(on.distance_m, b.brake_min_m);
    EXPECT_LE(on.distance_m, b.brake_max_m);
    EXPECT_LT(on.distance_m, off.distance_m);
    EXPECT_LT(on.locked_share, 0.2f);
    // Without it the wheels lock: the share shows the measure sees a locked wheel.
    EXPECT_GT(off.locked_share, 0.5f);
}

TEST_P(VehicleHandlingTest, BrakingOnRightLockTurnsRight) {
    const Bands& b = GetParam();
    for (float brake : {1.0f, 0.5f}) {
        SCOPED_TRACE(brake);
        EXPECT_GT(vehicle::measure_brake_turn(test_car, b.behavior, brake), 5.0f);
    }
}

TEST_P(VehicleHandlingTest, CorneringGripIsInBandAndTheCarNeverSpins) {
    const Bands& b = GetParam();
    vehicle::CornerFigures f = vehicle::measure_cornering(test_car, b.behavior);
    EXPECT_FALSE(f.spun);
    EXPECT_GE(f.grip_g, b.grip_min_g);
    EXPECT_LE(f.grip_g, b.grip_max_g);
}

TEST_P(VehicleHandlingTest, BendsCoastingOrOnTheThrottleStayBendsWithoutTheDriftFlag) {
    const Bands& b = GetParam();
    for (bool throttle : {false, true}) {
        SCOPED_TRACE(throttle ? "steady throttle" : "coasting");
        vehicle::BendFigures f = vehicle::measure_bends(test_car, b.behavior, throttle);
        EXPECT_FALSE(f.spun);
        EXPECT_LT(f.worst_slip_deg, b.bend_slip_max_deg);
        EXPECT_FALSE(f.drift_flag);
    }
}

TEST_P(VehicleHandlingTest, CoastingFromHundredToFiftyTakesTenToTwentySeconds) {
    float t = vehicle::measure_coast(test_car, GetParam().behavior);
    EXPECT_GE(t, 10.0f);
    EXPECT_LE(t, 20.0f);
}

TEST_P(VehicleHandlingTest, FullThrottleReachesHundredInSevenToTenSecondsWithoutABurnout) {
    const Behavior behavior = GetParam().behavior;
    float t = vehicle::measure_zero_to_100(test_car, behavior);
    EXPECT_GE(t, 7.0f);
    EXPECT_LE(t, 10.0f);
    EXPECT_LT(vehicle::measure_launch_smoke(test_car, behavior, false), 1.0f);
    EXPECT_EQ(vehicle::measure_launch_smoke(test_car, behavior, true), 0.0f) << "traction control";
}

TEST_P(VehicleHandlingTest, ACarSetDownOnATenDegreeSlopeStaysPut) {
    for (float heading : {0.0f, 90.0f, 180.0f}) {
        SCOPED_TRACE(heading);
        EXPECT_LT(vehicle::measure_slope_creep(test_car, GetParam().behavior, heading), 0.1f);
    }
}

// Taken at a speed its landing was built for, the ramp throws the car on a free-flight arc down onto
// the landing's slope, where it lands soft, straight and on its wheels.
TEST_P(VehicleHandlingTest, RampJumpsLandOnTheWheelsStraightAndSoft) {
    for (float kmh : {60.0f, 70.0f, 80.0f, 85.0f}) {
        SCOPED_TRACE(kmh);
        vehicle::JumpFigures j = vehicle::measure_jump(test_car, GetParam().behavior, kmh);
        EXPECT_LE(j.hops, 1);
        EXPECT_LT(j.yaw_deg, 10.0f);
        EXPECT_LT(j.peak_g, 5.0f);
        // It did fly and land: a load well above its weight at touchdown.
        EXPECT_GT(j.peak_g, 1.3f);
        EXPECT_LT(std::fabs(j.landing_pitch_deg), 10.0f);
        // Nothing holds the car up on the way down: the flight takes what the free-flight arc takes.
        EXPECT_GT(j.air_s, 0.3f);
        EXPECT_NEAR(j.air_s, j.free_flight_s, 0.05f * j.free_flight_s);
    }
}

// Off the landing's speeds the ramp lands hard, since nothing but the springs, the dampers and the
// bump stops takes a landing: too slow the car drops into the gap against the landing's face, too
// fast it flies past the slope onto the flat, and either way its flight was a free fall.
TEST_P(VehicleHandlingTest, ARampTakenTooSlowOrTooFastLandsHard) {
    for (float kmh : {50.0f, 100.0f}) {
        SCOPED_TRACE(kmh);
        vehicle::JumpFigures j = vehicle::measure_jump(test_car, GetParam().behavior, kmh);
        EXPECT_GT(j.peak_g, 8.0f);
        EXPECT_NEAR(j.air_s, j.free_flight_s, 0.05f * j.free_flight_s);
    }
    // Too fast it comes down on the flat at the sink of the whole drop.
    EXPECT_GT(vehicle::measure_jump(test_car, GetParam().behavior, 100).fall_ms, 5.0f);
}

// Taken askew the ramp's straight lip lifts one front wheel off first: the car flies a free-flight
// arc rolled a little, keeps its heading, and still lands on its wheels.
TEST_P(VehicleHandlingTest, ARampTakenAskewFliesFreeAndLandsOnItsWheels) {
    vehicle::JumpFigures j = vehicle::measure_jump(test_car, GetParam().behavior, 80, 15);
    EXPECT_NEAR(j.air_s, j.free_flight_s, 0.05f * j.free_flight_s);
    EXPECT_LT(std::fabs(j.landing_roll_deg), 10.0f);
    EXPECT_LE(j.hops, 1);
    EXPECT_LT(j.yaw_deg, 10.0f);
    EXPECT_LT(j.peak_g, 8.0f);
}

TEST_P(VehicleHandlingTest, TopSpeedIsBetween180And200) {
    float top = vehicle::measure_top_speed(test_car, GetParam().behavior);
    EXPECT_GE(top, 180.0f);
    EXPECT_LE(top, 200.0f);
}

INSTANTIATE_TEST_SUITE_P(Presets, VehicleHandlingTest, ::testing::ValuesIn(kPresets),
                         [](const auto& p) { return std::string(p.param.name); });

// A slide started with the handbrake: once the driver counter-steers and lifts off it dies out
// quickly in the simulator; in the drift preset a driver on the throttle holds it longer than in
// the simulator, with the drift flag up.
TEST(VehicleSlideTest, TheSimulatorSlideDiesAndTheDriftSlideHolds) {
    vehicle::SlideFigures sim = vehicle::measure_slide(test_car, Behavior::Simulator, vehicle::SlideEntry::Handbrake);
    EXPECT_GT(sim.dies_s, 0.2f) << "no slide started";
    EXPECT_LT(sim.dies_s, 2.0f);
    vehicle::SlideFigures drift = vehicle::measure_slide(test_car, Behavior::Drift, vehicle::SlideEntry::Handbrake);
    EXPECT_GE(drift.held_s, 3.0f);
    EXPECT_GT(drift.held_s, sim.held_s) << "the drift preset holds a slide more easily";
    EXPECT_GT(drift.drift_flag_share, 0.8f);
}

}  // namespace

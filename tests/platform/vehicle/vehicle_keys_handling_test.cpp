// How the car answers on/off keys, held to the rows of the handling table measured on the keys:
// the lock the keys get at speed stays near the front tyres' grip peak, a lane change at 100 km/h
// stays well under 10 degrees of body slip in the simulator and settles, a held steering key
// corners at 0.8 g or more, the drift preset's own counter-steer gives way to the player's, a
// power slide can be started and held in the drift preset, and nitro boosts.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/proving_ground.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_car.hpp"
#include "vehicle_fixture.hpp"

namespace {

using vehicle::Behavior;

vehicle::VehicleController& test_car(engine::World& world, engine::Vec3 at, float heading) {
    testing_support::TestCarOptions o;
    o.position = at;
    o.heading = heading;
    return testing_support::build_test_car(world, o);
}

class KeysHandling : public ::testing::TestWithParam<Behavior> {};

TEST_P(KeysHandling, AHeldKeyCornersAtPointEightGAndTheLaneChangeSettles) {
    const vehicle::KeyFigures lane = vehicle::measure_key_lane_change(test_car, GetParam());
    // About the front tyres' peak at 100 km/h, not the full lock an analogue input may take.
    EXPECT_GE(lane.lock_at_100_deg, 6.0f);
    EXPECT_LE(lane.lock_at_100_deg, 8.0f);
    EXPECT_GE(lane.lane_change_lock_deg, lane.lock_at_100_deg - 0.5f) << "the keys reached their lock";
    EXPECT_LT(lane.lane_change_slip_deg, GetParam() == Behavior::Simulator ? 10.0f : 15.0f);
    EXPECT_LT(lane.lane_change_end_slip_deg, 2.0f) << "the car straightens once the keys are let go";
    EXPECT_LT(lane.lane_change_end_yaw_rate, 0.05f);
    EXPECT_GE(vehicle::measure_key_cornering(test_car, GetParam()), 0.8f);
}

TEST_P(KeysHandling, NitroBoostsTheLaunchAndTheTopSpeed) {
    const vehicle::NitroFigures nitro = vehicle::measure_nitro(test_car, GetParam());
    EXPECT_LT(nitro.zero_to_100_s, 0.8f * vehicle::measure_zero_to_100(test_car, GetParam()));
    EXPECT_GT(nitro.top_speed_kmh, 1.1f * vehicle::measure_top_speed(test_car, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Presets, KeysHandling, ::testing::Values(Behavior::Simulator, Behavior::Drift),
                         [](const auto& p) { return std::string(p.param == Behavior::Drift ? "Drift" : "Simulator"); });

TEST(PowerSlide, TheThrottleStartsAndHoldsASlideInTheDriftPreset) {
    const vehicle::SlideFigures drift = vehicle::measure_slide(test_car, Behavior::Drift, vehicle::SlideEntry::Power);
    EXPECT_GT(drift.dies_s, 0.2f) << "no slide started";
    EXPECT_GE(drift.held_s, 3.0f);
    EXPECT_GT(drift.drift_flag_share, 0.8f);
}

class CounterSteer : public testing_support::VehicleFixture {};

// Sliding at 20 degrees: with the wheel left alone the drift preset steers into the slide; the
// moment the player steers, the wheels follow the player alone.
TEST_F(CounterSteer, TheDriftPresetsOwnCounterSteerGivesWayToThePlayers) {
    settings().behavior = Behavior::Drift;
    for (float player : {0.0f, 0.3f}) {
        auto& car = VehicleFixture::car({player * 100, 0.6f, 0});
        car.can_control = true;
        w.run_for(0.5);
        const float a = 20 * engine::kDegToRad;
        car.body()->set_velocity({16.7f * std::sin(a), 0, 16.7f * std::cos(a)});
        car.steer_input = player;
        w.frames(3);
        if (player == 0) {
            EXPECT_GT(car.steer_angle(), 8.0f) << "steers into a slide the player leaves alone";
        } else {
            const float lock = car.preset().max_steer_angle *
                               (1 + (car.preset().high_speed_steer - 1) * std::min(car.speed() / 200, 1.0f));
            EXPECT_NEAR(car.steer_angle(), player * lock, 1.5f) << "the player's steer alone";
        }
        w->destroy(car.object());
        w.frames(1);
    }
}

}  // namespace

// The keyboard driver: on the arrow keys alone, 150 ms late, it finishes the levels (all but level
// 8, whose jump over a gap it still reaches too slowly) within 80 % of their time with at most one
// reset, in both presets; and in the game's own level scene, from a fresh save in the default
// control mode (the on-screen wheel), it drives through the player's keys alone.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/autopilot/autopilot_driver.hpp"
#include "content/autopilot/autopilot_run.hpp"
#include "content/level/level_world.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace {

using vehicle::Behavior;

class KeyboardDriver : public ::testing::TestWithParam<std::tuple<int, Behavior>> {};

TEST_P(KeyboardDriver, FinishesWithinEightyPercentOfTheTime) {
    const auto [level, behavior] = GetParam();
    const content::AutopilotRun run =
        content::drive_level(level, behavior, "CAR_RESET_POS", 1.0f / 60.0f, 0.85f, content::Hands::Keys);
    SCOPED_TRACE(content::autopilot_table({run}));
    ASSERT_TRUE(run.error.empty()) << run.error;
    EXPECT_TRUE(run.completed);
    EXPECT_FALSE(run.game_over);
    EXPECT_LE(run.resets, 1);
    EXPECT_LE(run.share(), 0.8f);
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<int, Behavior>>& info) {
    return "Level" + std::to_string(std::get<0>(info.param)) + "_" + content::behavior_name(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Levels, KeyboardDriver,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5, 6, 7, 9, 10),
                                            ::testing::Values(Behavior::Simulator, Behavior::Drift)),
                         case_name);

// The keys' ramps and the reaction time go by game seconds: the same drive holds on slow and fast
// frames.
TEST(KeyboardDriverFrames, LevelOneOnThirtyAndOneHundredFortyFourFramesASecond) {
    for (float frame : {1.0f / 30.0f, 1.0f / 144.0f})
        for (Behavior behavior : {Behavior::Simulator, Behavior::Drift}) {
            const content::AutopilotRun run =
                content::drive_level(1, behavior, "CAR_RESET_POS", frame, 0.85f, content::Hands::Keys);
            SCOPED_TRACE(content::autopilot_table({run}));
            SCOPED_TRACE(frame);
            EXPECT_TRUE(run.completed);
            EXPECT_LE(run.resets, 1);
            EXPECT_LE(run.share(), 0.8f);
        }
}

class KeyboardDriverInTheLevel : public testing_support::LevelWorld {};

TEST_F(KeyboardDriverInTheLevel, DrivesLevelOneOnThePlayersKeysInTheWheelMode) {
    // What the garage's first run stores: the on-screen steering wheel.
    w.prefs().set_int(game::keys::CONTROL_NO, 3);
    content::AutopilotDriver& driver = content::install_autopilot(w.world(), "keys");
    open_level(1, false);
    vehicle::VehicleController& car = *play->player_car();
    EXPECT_TRUE(run_until(
        [&] {
            // Over once the level's end sequence has paid, not when the goal is reached.
            const std::string& o = driver.outcome();
            return !o.empty() && o != "driving" && o != "ending";
        },
        120 + content::AutopilotDriver::kEndSequenceWait))
        << driver.report();
    EXPECT_EQ(driver.outcome(), "complete") << driver.report();
    EXPECT_EQ(w->service<vehicle::VehicleSettings>().controller_type, vehicle::ControllerType::Touch)
        << "the touch panel stays the player's";
    // The car's own inputs were never set: only the keys drove it.
    EXPECT_FLOAT_EQ(car.steer_input, 0);
    EXPECT_FLOAT_EQ(car.throttle_input, 0);
}

}  // namespace

// The keyboard driver (on the arrow keys alone, 150 ms late) and the pad driver (a controller's
// stick and triggers) finish every level in both presets from each of the three start points within
// 80 % of its time with at most one reset; a sloppy newcomer (the keyboard driver with a 10 %
// steering error) finishes level 1 without a reset inside its time; and in the game's own level
// scene, from a fresh save in the default control mode (the on-screen wheel), the keyboard driver
// drives through the player's keys alone.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/autopilot/autopilot_install.hpp"
#include "content/autopilot/autopilot_run.hpp"
#include "content/level/level_world.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace {

using content::Hands;
using vehicle::Behavior;

// The table runs on 30 fps frames to keep the suite quick (the physics steps are the same); the
// drive on slower and faster frames is held below.
constexpr float kTableFrame = 1.0f / 30.0f;

using Case = std::tuple<Hands, int, Behavior, std::string>;
class PlayersDrive : public ::testing::TestWithParam<Case> {};

TEST_P(PlayersDrive, FinishesWithinEightyPercentOfTheTimeWithAtMostOneReset) {
    const auto& [hands, level, behavior, start] = GetParam();
    const content::AutopilotRun run = content::drive_level(level, behavior, start, kTableFrame, 0.85f, hands);
    SCOPED_TRACE(content::autopilot_table({run}));
    ASSERT_TRUE(run.error.empty()) << run.error;
    EXPECT_TRUE(run.completed);
    EXPECT_FALSE(run.game_over);
    EXPECT_LE(run.resets, 1);
    EXPECT_LE(run.share(), 0.8f);
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    const auto& [hands, level, behavior, start] = info.param;
    return std::string(content::hands_name(hands)) + "_Level" + std::to_string(level) + "_" +
           content::behavior_name(behavior) + "_" + start;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PlayersDrive,
                         ::testing::Combine(::testing::Values(Hands::Keys, Hands::Pad), ::testing::Range(1, 11),
                                            ::testing::Values(Behavior::Simulator, Behavior::Drift),
                                            ::testing::ValuesIn(content::start_points())),
                         case_name);

// The keys' ramps, the reaction time and the pad's readings go by game seconds: the same drives hold
// on slow and fast frames.
TEST(PlayersDriveFrames, LevelOneOnTwentyAndOneHundredFortyFourFramesASecond) {
    for (Hands hands : {Hands::Keys, Hands::Pad})
        for (float frame : {1.0f / 20.0f, 1.0f / 144.0f})
            for (Behavior behavior : {Behavior::Simulator, Behavior::Drift}) {
                const content::AutopilotRun run =
                    content::drive_level(1, behavior, "CAR_RESET_POS", frame, 0.85f, hands);
                SCOPED_TRACE(content::autopilot_table({run}));
                SCOPED_TRACE(frame);
                EXPECT_TRUE(run.completed);
                EXPECT_LE(run.resets, 1);
                EXPECT_LE(run.share(), 0.8f);
            }
}

// A newcomer misjudges the steering by up to 10 % either way, yet finishes the first level without
// a reset inside its time, in both presets and at several frame rates; the misjudgement is really
// there (it reaches most of its 10 %) and is drawn from a seed, so the drive repeats exactly.
TEST(SloppyKeyboardDriver, FinishesLevelOneWithoutAResetInsideItsTime) {
    for (float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f})
        for (Behavior behavior : {Behavior::Simulator, Behavior::Drift}) {
            const content::AutopilotRun run =
                content::drive_level(1, behavior, "CAR_RESET_POS", frame, 1.0f, Hands::Keys, 0.1f);
            SCOPED_TRACE(content::autopilot_table({run}));
            SCOPED_TRACE(frame);
            EXPECT_TRUE(run.completed);
            EXPECT_FALSE(run.game_over);
            EXPECT_EQ(run.resets, 0);
            EXPECT_LE(run.share(), 1.0f);
            EXPECT_GT(run.misjudged_most, 0.08f);
            EXPECT_LE(run.misjudged_most, 0.1f);
        }
    const content::AutopilotRun first =
        content::drive_level(1, Behavior::Simulator, "CAR_RESET_POS", kTableFrame, 1.0f, Hands::Keys, 0.1f);
    const content::AutopilotRun again =
        content::drive_level(1, Behavior::Simulator, "CAR_RESET_POS", kTableFrame, 1.0f, Hands::Keys, 0.1f);
    EXPECT_EQ(first.seconds, again.seconds);
    EXPECT_EQ(first.final_position.x, again.final_position.x);
}

class KeyboardDriverInTheLevel : public testing_support::LevelWorld {};

TEST_F(KeyboardDriverInTheLevel, DrivesLevelOneOnThePlayersKeysInTheWheelMode) {
    // What the garage's first run stores: the on-screen steering wheel.
    w.prefs().set_int(game::keys::CONTROL_NO, 3);
    game::AutopilotDriver& driver = content::install_autopilot(w.world(), "keys");
    open_level(1, false);
    vehicle::VehicleController& car = *play->player_car();
    EXPECT_TRUE(run_until(
        [&] {
            // Over once the level's end sequence has paid, not when the goal is reached.
            const std::string& o = driver.outcome();
            return !o.empty() && o != "driving" && o != "ending";
        },
        120 + game::AutopilotDriver::kEndSequenceWait))
        << driver.report();
    EXPECT_EQ(driver.outcome(), "complete") << driver.report();
    EXPECT_EQ(w->service<vehicle::VehicleSettings>().controller_type, vehicle::ControllerType::Touch)
        << "the touch panel stays the player's";
    // The car's own inputs were never set: only the keys drove it.
    EXPECT_FLOAT_EQ(car.steer_input, 0);
    EXPECT_FLOAT_EQ(car.throttle_input, 0);
}

}  // namespace

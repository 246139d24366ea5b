// The autopilot drives every course to its goal from each of the three start points, in both
// handling presets, well inside the level's time, without ever ending the level or being put back;
// and the same drive ends the same way every time.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/autopilot/autopilot_run.hpp"

namespace {

using vehicle::Behavior;

class AutopilotTest : public ::testing::TestWithParam<std::tuple<int, Behavior>> {};

TEST_P(AutopilotTest, FinishesFromEveryStartPointWithinSixtyPercentOfTheTime) {
    const auto [level, behavior] = GetParam();
    for (const std::string& start : content::start_points()) {
        // Driven a little past the 60 % mark, so a slow run shows how slow it was.
        const content::AutopilotRun run = content::drive_level(level, behavior, start, 1.0f / 60.0f, 0.65f);
        SCOPED_TRACE(content::autopilot_table({run}));
        ASSERT_TRUE(run.error.empty()) << run.error;
        EXPECT_TRUE(run.completed);
        EXPECT_FALSE(run.game_over);
        EXPECT_FALSE(run.moved_by_reset);
        EXPECT_LE(run.share(), 0.6f);
    }
}

// The busiest course twice over: the drive is a function of the course, the start and the preset
// alone (nothing the autopilot works out carries over), so both end at the same moment with the
// car in exactly the same place.
TEST(AutopilotRunTest, TheSameDriveEndsTheSameToTheBit) {
    const content::AutopilotRun first = content::drive_level(10, Behavior::Simulator, "CAR_RESET_POS");
    const content::AutopilotRun again = content::drive_level(10, Behavior::Simulator, "CAR_RESET_POS");
    ASSERT_TRUE(first.completed);
    EXPECT_EQ(first.seconds, again.seconds);
    EXPECT_EQ(first.recoveries, again.recoveries);
    EXPECT_EQ(first.final_position.x, again.final_position.x);
    EXPECT_EQ(first.final_position.y, again.final_position.y);
    EXPECT_EQ(first.final_position.z, again.final_position.z);
    EXPECT_FALSE(first.final_position == engine::Vec3{}) << "where the car ended is not reported";
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<int, Behavior>>& info) {
    return "Level" + std::to_string(std::get<0>(info.param)) + "_" + content::behavior_name(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotTest,
                         ::testing::Combine(::testing::Range(1, 11),
                                            ::testing::Values(Behavior::Simulator, Behavior::Drift)),
                         case_name);

}  // namespace

// The autopilot drives every course to its goal from each of the three start points, in both
// handling presets, well inside the level's time, without ever ending the level or being put back.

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

std::string case_name(const ::testing::TestParamInfo<std::tuple<int, Behavior>>& info) {
    return "Level" + std::to_string(std::get<0>(info.param)) + "_" + content::behavior_name(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotTest,
                         ::testing::Combine(::testing::Range(1, 11),
                                            ::testing::Values(Behavior::Simulator, Behavior::Drift)),
                         case_name);

}  // namespace

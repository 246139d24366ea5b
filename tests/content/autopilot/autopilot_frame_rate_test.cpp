// The autopilot finishes every course at 20, 30, 60 and 144 frames a second: the poles, blocks and
// hammers move by game time, so the road opens and closes on the same clock whatever the frame rate.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "content/autopilot/autopilot_run.hpp"

namespace {

using vehicle::Behavior;

// Frames a second; each case drives at a fixed frame of 1/fps s.
class AutopilotFrameRateTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutopilotFrameRateTest, FinishesTheCourse) {
    const auto [level, fps] = GetParam();
    const float frame = 1.0f / static_cast<float>(fps);
    const content::AutopilotRun run = content::drive_level(level, Behavior::Simulator, "CAR_RESET_POS", frame);
    SCOPED_TRACE(content::autopilot_table({run}));
    ASSERT_TRUE(run.error.empty()) << run.error;
    EXPECT_TRUE(run.completed);
    EXPECT_FALSE(run.game_over);
    EXPECT_FALSE(run.moved_by_reset);
    // Printed so a run of the table shows every level's time at every frame rate.
    std::printf("level %2d at %3d fps: %s in %.1f s (%.1f %% of the level's time)\n", level, fps,
                run.completed   ? "complete"
                : run.game_over ? "game over"
                                : "too slow",
                static_cast<double>(run.seconds), static_cast<double>(run.share() * 100));
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    return "Level" + std::to_string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param)) + "fps";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotFrameRateTest,
                         ::testing::Combine(::testing::Range(1, 11), ::testing::Values(20, 30, 60, 144)), case_name);

}  // namespace

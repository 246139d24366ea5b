// The frame-time report: its percentiles, and what it says the slowest frames drew that the rest did not.
#include "app/window_frame_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

app::FrameSample frame(double ms) {
    app::FrameSample s;
    s.total_ms = ms;
    s.render_ms = ms * 0.9;
    s.triangles = 1000;
    s.scene_pixels = 100000;
    return s;
}

// 200 frames of 10 ms, two of them 30 ms with the still shadow map drawn again, one of 20 ms
// with the interface painted: the slowest 1 % are the two shadow frames.
app::FrameReport spiky(std::size_t warm_up) {
    app::FrameReport r(warm_up);
    for (std::size_t i = 0; i < warm_up; ++i) r.add(frame(500));
    for (int i = 0; i < 200; ++i) {
        app::FrameSample s = frame(10);
        if (i == 50 || i == 150) {
            s.total_ms = 30;
            s.still_shadow_redrawn = s.shadow_redrawn = true;
            s.shadow_triangles = 4000;
        }
        if (i == 100) {
            s.total_ms = 20;
            s.ui_repainted = true;
        }
        r.add(s);
    }
    return r;
}

TEST(FrameReport, TheSlowestFramesAreTheOnesThatDrewTheShadowMapAgain) {
    const app::FrameReport r = spiky(0);
    const app::FrameMix slow = r.slowest(0.01);
    EXPECT_EQ(slow.frames, 2u);
    EXPECT_DOUBLE_EQ(slow.from_ms, 30);
    EXPECT_DOUBLE_EQ(slow.still_shadow, 1);
    EXPECT_DOUBLE_EQ(slow.ui, 0);
    EXPECT_DOUBLE_EQ(slow.shadow_triangles, 4000);
    const app::FrameMix every = r.all();
    EXPECT_EQ(every.frames, 200u);
    EXPECT_DOUBLE_EQ(every.still_shadow, 0.01);
    EXPECT_DOUBLE_EQ(every.ui, 0.005);
    EXPECT_DOUBLE_EQ(every.triangles, 1000);
    EXPECT_DOUBLE_EQ(every.shadow_triangles, 40);
    // A wider slice takes in the interface's frame next.
    EXPECT_EQ(r.slowest(0.015).frames, 3u);
    EXPECT_NEAR(r.slowest(0.015).ui, 1.0 / 3, 1e-9);
}

class FrameReportWarmUp : public ::testing::TestWithParam<std::size_t> {};

// The slowest frames are named by their number in the run, warm-up frames included, and the
// warm-up's own slow frames are not among them.
TEST_P(FrameReportWarmUp, TheSlowestFramesKeepTheirNumbersInTheRun) {
    const std::size_t warm_up = GetParam();
    const app::FrameReport r = spiky(warm_up);
    EXPECT_EQ(r.counted(), 200u);
    EXPECT_DOUBLE_EQ(r.percentile(100), 30);
    const std::vector<std::size_t> slow = r.slowest_frames(3);
    ASSERT_EQ(slow.size(), 3u);
    EXPECT_EQ(slow[0], warm_up + 50);
    EXPECT_EQ(slow[1], warm_up + 150);
    EXPECT_EQ(slow[2], warm_up + 100);
    const std::string text = r.text("test");
    EXPECT_NE(text.find("slowest 1 % (2 frames, 30.00 ms and up): still shadow map drawn 100 %"), std::string::npos)
        << text;
    EXPECT_NE(text.find("slowest frames: " + std::to_string(warm_up + 50) + " (30.0 ms)"), std::string::npos)
        << text;
}

INSTANTIATE_TEST_SUITE_P(WarmUps, FrameReportWarmUp, ::testing::Values(0u, 1u, 10u));

TEST(FrameReport, AnEmptyReportNamesNoSlowFrames) {
    const app::FrameReport r(5);
    EXPECT_EQ(r.slowest(0.01).frames, 0u);
    EXPECT_TRUE(r.slowest_frames(8).empty());
    EXPECT_EQ(r.text("test").find("slowest"), std::string::npos);
}

}  // namespace

// A 60 fps frame's ease or step, worked out for frames of other lengths.

#include "platform/tween/per_second.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(EaseShare, FramesThatAddUpToASecondCoverWhatSixtyTunedFramesCover) {
    for (const float share : {0.009f, 0.025f, 0.05f, 0.5f}) {
        // Each frame leaves 1 - share of the distance, so sixty leave that to the 60th power: a
        // share of 0.05 leaves about 0.046 and covers about 0.954.
        const double tuned = 1 - std::pow(1.0 - share, 60);
        for (const int fps : {20, 30, 60, 144, 1000}) {
            const float f = tween::ease_share(share, 1.0f / static_cast<float>(fps));
            double left = 1;
            for (int i = 0; i < fps; ++i) left *= 1 - f;
            EXPECT_NEAR(1 - left, tuned, 1e-5) << "share " << share << " at " << fps << " fps";
        }
        EXPECT_FLOAT_EQ(tween::ease_share(share, 1.0f / 60.0f), share) << "a 60 fps frame covers its share";
    }
}

TEST(EaseShare, EdgesMoveAllOrNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float share, seconds, expected;
    };
    // Shares outside 0 to 1 are held to its ends, a NaN in either argument gives 0, and no time
    // passed gives 0 even for a full share.
    const Case cases[] = {
        {1, 0.01f, 1},  {2, 0.01f, 1},  {0, 0.5f, 0},    {-1, 0.5f, 0}, {0.05f, 0, 0},
        {0.05f, -1, 0}, {nan, 0.1f, 0}, {0.05f, nan, 0}, {1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tween::ease_share(c.share, c.seconds), c.expected) << c.share << " " << c.seconds;
}

TEST(EaseShare, TheRememberedShareFollowsANewFrameLength) {
    tween::EaseShare ease;
    EXPECT_FLOAT_EQ(ease.of(0.05f, 1.0f / 60.0f), 0.05f);
    // One object takes all these calls: first the same pair again, then a new frame length, then a
    // new share, so a result kept from the call before must not outlive a change in either.
    EXPECT_FLOAT_EQ(ease.of(0.05f, 1.0f / 60.0f), 0.05f);
    // Two 60 fps frames leave 0.95 * 0.95 = 0.9025, so 0.0975 is covered.
    EXPECT_FLOAT_EQ(ease.of(0.05f, 1.0f / 30.0f), 1 - 0.95f * 0.95f);
    EXPECT_FLOAT_EQ(ease.of(0.1f, 1.0f / 30.0f), 1 - 0.9f * 0.9f);
    EXPECT_EQ(ease.of(0.1f, 0), 0);
}

TEST(StepOver, ASixtiethOfASecondTakesOneStep) {
    EXPECT_FLOAT_EQ(tween::step_over(2, 1.0f / 60.0f), 2);
    // Steps add up where shares compound: 2 * 60 = 120.
    EXPECT_FLOAT_EQ(tween::step_over(2, 1), 120);
    EXPECT_FLOAT_EQ(tween::step_over(-0.5f, 0.5f), -15);
    EXPECT_EQ(tween::step_over(2, 0), 0);
}

}  // namespace

// The desktop tilt: keys lean over and settle back, a stick overrides them, a sensor wins.

#include "platform/engine/input/tilt_source.hpp"

#include <gtest/gtest.h>

#include "platform/engine/input/input.hpp"

namespace {

// Feeds keys, a stick and a sensor into a tilt source and reads the tilt that each timed update
// returns, then checks the touch events that an input object gathers within one frame. Keys move
// the lean gradually, so their results depend on the time passed in and on earlier updates.
TEST(TiltSource, KeysLeanAtAFixedRateUpToTheirLimitAndSettleBack) {
    engine::TiltSource t;
    EXPECT_FLOAT_EQ(t.update(0.1f).x, 0);
    t.set_keys(false, true);
    EXPECT_NEAR(t.update(0.1f).x, engine::TiltSource::kKeyRate * 0.1f, 1e-5f);
    // A whole second at the key rate would go past the limit, so the lean is held there.
    EXPECT_NEAR(t.update(1.0f).x, engine::TiltSource::kKeyTilt, 1e-5f);
    t.set_keys(false, false);
    EXPECT_NEAR(t.update(0.1f).x, engine::TiltSource::kKeyTilt - engine::TiltSource::kKeyRate * 0.1f, 1e-5f);
    // Settling stops at zero and does not swing over to the other side.
    EXPECT_NEAR(t.update(1.0f).x, 0, 1e-6f);
    t.set_keys(true, false);
    EXPECT_NEAR(t.update(1.0f).x, -engine::TiltSource::kKeyTilt, 1e-5f);
    // The rest of gravity keeps the vector one g long.
    engine::Vec3 a = t.acceleration();
    EXPECT_NEAR(a.length(), 1.0f, 1e-5f);
}

TEST(TiltSource, AStickOutsideItsDeadZoneOverridesTheKeysAndASensorWins) {
    struct Case {
        float stick;
        float expected;
    };
    // Outside the dead zone the stick is rescaled, so 0.56 reads as 0.5, as a dead zone of 0.12
    // would give: (0.56 - 0.12) / 0.88.
    const Case cases[] = {{0.05f, 0.0f}, {-0.05f, 0.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {0.56f, 0.5f}};
    for (const Case& c : cases) {
        engine::TiltSource t;
        t.set_stick(c.stick);
        // A single short update gives the full value: the stick is not slowed down by the key
        // rate.
        EXPECT_NEAR(t.update(0.016f).x, c.expected, 1e-3f) << c.stick;
    }
    engine::TiltSource t;
    t.set_stick(1.0f);
    t.set_sensor({0.3f, -0.9f, 0.1f});
    EXPECT_EQ(t.update(0.016f), (engine::Vec3{0.3f, -0.9f, 0.1f}));
}

TEST(InputPointerEvents, KeepEveryChangeOfTheFrameInOrderAndClearAtItsEnd) {
    engine::Input in;
    in.touch_down(3, {10, 20});
    in.touch_move(3, {15, 25});
    in.touch_up(3, {16, 26});
    // The touch begins and ends within one frame, and its three changes stay separate, so a quick
    // tap is not lost.
    ASSERT_EQ(in.pointer_events().size(), 3u);
    EXPECT_EQ(in.pointer_events()[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(in.pointer_events()[1].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(in.pointer_events()[2].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(in.pointer_events()[2].position, (engine::Vec2{16, 26}));
    in.end_frame();
    EXPECT_TRUE(in.pointer_events().empty());
    EXPECT_TRUE(in.touches().empty());
}

}  // namespace

// The interface motion effects: squash, fade, spin and the two pulses.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/front_end/Button_Press_Scale.hpp"
#include "game/front_end/Image_Open_Close.hpp"
#include "game/front_end/Rotate_Image.hpp"
#include "game/front_end/Scale_Animation.hpp"
#include "game/front_end/Scalling.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Reads the size back from the object's transform, where the effects leave it. Only y is read, so
// a test that cares about the width checks x itself.
float height(engine::Component& c) {
    return c.object().transform().local_scale().y;
}

// Each frame covers 5% of what is left to a target of 0.85, so after 30 frames 0.95^30 = 0.215 of
// the 0.15 squash is still to go and the height is about 0.882. The release eases toward 1 by the
// same share, which leaves a gap however long it runs.
TEST(ButtonPressScale, HoldingSquashesTheHeightOnlyAndReleaseEasesBack) {
    TestWorld w;
    auto& b = w->create_object("Play").add_component<game::Button_Press_Scale>();
    w.frames(1);
    b.Press_Down();
    w.frames(30);
    // Height after 30 frames: 1 - 0.15 * (1 - 0.95^30).
    EXPECT_NEAR(height(b), 1.0f - 0.15f * (1.0f - std::pow(0.95f, 30.0f)), 1e-4);
    EXPECT_NEAR(height(b), 0.88f, 0.005f);
    EXPECT_FLOAT_EQ(b.object().transform().local_scale().x, 1.0f);
    b.Press_UP();
    float squashed = height(b);
    w.frames(30);
    EXPECT_GT(height(b), squashed);
    EXPECT_LT(height(b), 1.0f) << "the target is approached, never reached";
}

// The alpha climbs for one second and falls for the next, so the time counts modulo 2: 3.75 s is
// 1.75 s into a cycle, on the way down, at 0.25.
TEST(ImageOpenClose, FadeFollowsGameTimeAsAPingPong) {
    const std::pair<double, float> cases[] = {{0.0, 0.0f}, {0.25, 0.25f}, {1.0, 1.0f},
                                              {1.5, 0.5f}, {2.0, 0.0f},   {3.75, 0.25f}};
    for (auto [t, a] : cases) EXPECT_NEAR(game::Image_Open_Close::alpha_at(t), a, 1e-5) << t;

    TestWorld w(0.25f);
    engine::Object& o = w->create_object("Tap");
    auto& raw = o.add_component<engine::RawImage>();
    auto& text = o.add_component<engine::Text>();
    auto& fade = o.add_component<game::Image_Open_Close>();
    fade.TXT = true;  // both set: the raw image wins
    // The first frame runs at time 0, so the third sees two steps of 0.25 s.
    w.frames(3);      // t = 0.5
    EXPECT_NEAR(raw.color().a, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(raw.color().r, 1.0f);
    EXPECT_EQ(text.color(), (engine::Color{1, 1, 1, 1})) << "untouched";
    // With the raw image switched off the same fade moves to the text on the next frame, at t =
    // 0.75. The text is also turned red, while the raw image kept its own red channel at 1.
    fade.RAW_IMG = false;
    w.frames(1);
    EXPECT_EQ(text.color(), (engine::Color{1, 0, 0, 0.75f}));
    w->time().set_time_scale(0);
    w.frames(5);
    EXPECT_EQ(text.color(), (engine::Color{1, 0, 0, 0.75f})) << "a stopped clock freezes the fade";
}

// Ten frames make 20 degrees. Turning right goes below zero, and the angle is read back within a
// full turn, so -20 appears as 340.
TEST(RotateImage, TurnsTwoDegreesAFrameAndLeftWins) {
    struct Case {
        bool left, right;
        float after_ten_frames;
    };
    const Case cases[] = {{true, false, 20}, {false, true, 340}, {true, true, 20}, {false, false, 0}};
    for (const Case& c : cases) {
        TestWorld w;
        auto& r = w->create_object("Wheel_Icon").add_component<game::Rotate_Image>();
        r.Left = c.left;
        r.Right = c.right;
        w.frames(10);
        EXPECT_NEAR(r.object().transform().local_euler_angles().z, c.after_ten_frames, 0.01f)
            << "left " << c.left << " right " << c.right;
    }
}

TEST(ScaleAnimation, PulsesAndStartStopPairsRunOnePulse) {
    TestWorld w(0.1f);
    auto& s = w->create_object("Double_Cash").add_component<game::Scale_Animation>();
    w.frames(1);
    EXPECT_TRUE(s.pulsing());
    EXPECT_TRUE(s.enlarged());
    // A start during a pulse must not add a second routine, or two would switch the same size back
    // and forth.
    s.Scale_Ani_Start();  // already pulsing: nothing new
    EXPECT_EQ(w->routines().running_count(), 1u);
    w.run_for(0.4);
    EXPECT_FALSE(s.enlarged());
    w.run_for(0.4);
    EXPECT_TRUE(s.enlarged()) << "the cycle repeats";

    s.Scale_Ani_Stop();
    EXPECT_FALSE(s.pulsing());
    EXPECT_FALSE(s.enlarged());
    // No frame runs between the stop and this start, so a stop that left the old routine alive
    // would show as a count of two.
    s.Scale_Ani_Start();
    w.frames(1);
    EXPECT_EQ(w->routines().running_count(), 1u) << "stop then start runs one pulse, not two";
}

TEST(ScaleAnimation, SwitchedOffKeepsItsSizeWhileTheCycleGoesOn) {
    TestWorld w;
    auto& s = w->create_object("Watch_Video").add_component<game::Scale_Animation>();
    w.frames(10);
    float size = s.object().transform().local_scale().x;
    // The size must have left 1 before the switch-off, or the comparison below would also hold for
    // an effect that had never moved.
    EXPECT_GT(size, 1.0f);
    s.set_enabled(false);
    // Switching the component off halts the scaling alone: the routine that flips between large
    // and small is still counted afterwards.
    w.run_for(2.0);
    EXPECT_FLOAT_EQ(s.object().transform().local_scale().x, size);
    EXPECT_EQ(w->routines().running_count(), 1u);
}

TEST(Scalling, BreathesBetweenItsTurningPoints) {
    TestWorld w;
    auto& s = w->create_object("Play").add_component<game::Scalling>();
    // Both start outside any size the effect reaches, so the first sample replaces them.
    float lo = 10, hi = 0;
    // Starting at size 1 it first grows from below the band; watch it once it is breathing.
    w.frames(200);
    for (int i = 0; i < 600; ++i) {
        w.frames(1);
        float x = s.object().transform().local_scale().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // The size eases toward 1.3 and 1.0 but turns at 1.2 and 1.05, after the step that crosses
    // them. That step is 2.5% of the distance left, at most 0.0025 at the top and 0.00125 at the
    // bottom, so the overshoot stays well inside these bounds.
    EXPECT_GE(hi, 1.2f);
    EXPECT_LT(hi, 1.21f);
    EXPECT_LE(lo, 1.05f);
    EXPECT_GT(lo, 1.03f);
}

TEST(Scalling, SpeedZeroStaysAndSpeedAboveOneJumps) {
    TestWorld w;
    auto& still = w->create_object("a").add_component<game::Scalling>();
    still.Speed = 0;
    auto& jumpy = w->create_object("b").add_component<game::Scalling>();
    // A share above one is held to the whole distance: the size lands on 1.3, where an unlimited
    // step of 2 would reach 1.6. The first frame still shows 1 because the effect begins by
    // shrinking toward 1.
    jumpy.Speed = 2;
    w.frames(1);
    EXPECT_FLOAT_EQ(jumpy.object().transform().local_scale().x, 1.0f);
    w.frames(1);
    EXPECT_FLOAT_EQ(jumpy.object().transform().local_scale().x, 1.3f);
    w.frames(1);
    EXPECT_FLOAT_EQ(jumpy.object().transform().local_scale().x, 1.0f);
    w.frames(20);
    EXPECT_FLOAT_EQ(still.object().transform().local_scale().x, 1.0f);
}

// ---- the same motion in a second at 20, 30, 60 and 144 frames a second ----

// What an ease of `share` a 60 fps frame covers in `seconds`.
float eased(float share, double seconds) {
    // What remains after each 1/60 s multiplies, so the frame rate drops out and only the time
    // counts. A share of 0.05 over 0.5 s leaves 0.95^30 = 0.215 and covers 0.785.
    return static_cast<float>(1 - std::pow(1.0 - share, 60 * seconds));
}

struct EffectsRate {
    int fps;
    float time_scale;
};

// The interface moves on real time: the same at a stopped game clock as at normal speed.
class MotionEffectsAtFrameRateTest : public ::testing::TestWithParam<EffectsRate> {
protected:
    MotionEffectsAtFrameRateTest() : w(1.0f / static_cast<float>(GetParam().fps)) {
        // Set before a test creates its effect, so every frame of the effect runs at this scale.
        w->time().set_time_scale(GetParam().time_scale);
    }
    // Runs the whole frames nearest to `seconds` and gives the time they add up to.
    double move_for(double seconds) {
        // A quarter second at 30 fps is 7.5 frames, which rounds to 8 and lasts 0.267 s. Tests
        // moving for 0.25 s must therefore use the returned time; half and whole seconds come out
        // exact at each rate listed.
        const int n = static_cast<int>(std::lround(seconds * GetParam().fps));
        w.frames(n);
        return n / static_cast<double>(GetParam().fps);
    }
    TestWorld w;
};

TEST_P(MotionEffectsAtFrameRateTest, ButtonSquashesTheSameInHalfASecond) {
    auto& b = w->create_object("Play").add_component<game::Button_Press_Scale>();
    b.Press_Down();
    move_for(0.5);
    EXPECT_NEAR(height(b), 1 - 0.15f * eased(0.05f, 0.5), 1e-5f);
    b.Press_UP();
    move_for(0.5);
    // The release starts from the squash actually reached, 0.118, not the full 0.15, and leaves
    // 0.215 of it: a height of about 0.975.
    EXPECT_NEAR(height(b), 1 - 0.15f * eased(0.05f, 0.5) * (1 - eased(0.05f, 0.5)), 1e-5f);
}

TEST_P(MotionEffectsAtFrameRateTest, PictureSpinsTheSameInASecond) {
    auto& r = w->create_object("Wheel_Icon").add_component<game::Rotate_Image>();
    r.Left = true;
    move_for(1.0);
    // Two degrees per 1/60 s, whatever the frame length.
    EXPECT_NEAR(r.object().transform().local_euler_angles().z, 120, 0.01f);
}

TEST_P(MotionEffectsAtFrameRateTest, PulseGrowsByTheTimeItRan) {
    auto& s = w->create_object("Double_Cash").add_component<game::Scale_Animation>();
    const double t = move_for(0.25);
    // The formula below holds only during the first growth toward 1.2, before the pulse turns
    // back.
    ASSERT_TRUE(s.enlarged());
    EXPECT_NEAR(s.object().transform().local_scale().x, 1 + 0.2f * eased(0.05f, t), 1e-5f);
}

TEST_P(MotionEffectsAtFrameRateTest, BreathingShrinksByTheTimeItRan) {
    auto& s = w->create_object("Play").add_component<game::Scalling>();
    // Starting at 1.1 leaves 0.1 above the target of 1. Reaching the turn at 1.05 takes about 0.46
    // s, so a quarter second stays on one smooth curve.
    s.object().transform().set_local_scale({1.1f, 1.1f, 1.1f});
    const double t = move_for(0.25);
    ASSERT_FALSE(s.growing()) << "still on its way down to 1.05";
    EXPECT_NEAR(s.object().transform().local_scale().x, 1 + 0.1f * (1 - eased(0.025f, t)), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(FramesASecond, MotionEffectsAtFrameRateTest,
                         ::testing::Values(EffectsRate{20, 1}, EffectsRate{30, 1}, EffectsRate{60, 1},
                                           EffectsRate{144, 1}, EffectsRate{30, 0}),
                         [](const ::testing::TestParamInfo<EffectsRate>& rate) {
                             // Test names must be unique, and 30 fps is listed twice, so the
                             // stopped clock needs its suffix.
                             return std::to_string(rate.param.fps) + "fps" +
                                    (rate.param.time_scale == 0 ? "_GameClockStopped" : "");
                         });

}  // namespace

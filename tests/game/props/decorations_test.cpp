// Scenery that moves by itself: spinners, the turning sky and the bystanders.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/props/Character_Animation.hpp"
#include "game/props/Rotate_OBJ.hpp"
#include "game/props/Rotation_Obj.hpp"
#include "game/props/Sky_Rotation.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/render/animation.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;
using testing_support::TestWorld;

// Runs at the default 60 frames a second, which the first test counts on: a Value of 0.5 is then
// 0.5 degrees a frame. The frame-rate tests build their own worlds.
class DecorationsTest : public ::testing::Test {
protected:
    TestWorld w;
};

TEST_F(DecorationsTest, SpinnersTurnAboutTheirAxisInTheirDirectionOnlyAtNormalSpeed) {
    struct Case {
        bool x_axis, left, right;
        float scale;
        Vec3 expected;  // after 10 frames of 0.5 degrees
    };
    // Left wins when both flags are set, and neither flag means no turn. Turning right by 5
    // degrees reads as 355. A time scale of 0.5 stops a spinner just as 0 does.
    const Case cases[] = {
        {false, true, false, 1, {0, 0, 5}},  {false, true, true, 1, {0, 0, 5}},    {false, false, true, 1, {0, 0, 355}},
        {false, false, false, 1, {0, 0, 0}}, {true, true, false, 1, {5, 0, 0}},    {true, false, true, 1, {355, 0, 0}},
        {false, true, false, 0, {0, 0, 0}},  {true, true, false, 0.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::Object& o = w->create_object("Spinner");
        game::Rotate_OBJ& s = c.x_axis ? o.add_component<game::Rotate_OBJ_X>() : o.add_component<game::Rotate_OBJ>();
        s.Left = c.left;
        s.right = c.right;
        s.Value = 0.5f;
        // The scale belongs to the world and would carry over, so each case sets its own before
        // its frames run.
        w->time().set_time_scale(c.scale);
        w.frames(10);
        Vec3 e = o.transform().local_euler_angles();
        EXPECT_NEAR(e.x, c.expected.x, 1e-2f) << c.x_axis << c.left << c.right << c.scale;
        EXPECT_NEAR(e.z, c.expected.z, 1e-2f) << c.x_axis << c.left << c.right << c.scale;
        w->destroy(o);
    }
}

TEST_F(DecorationsTest, TurntableKeepsTurningWhilePausedAndTheSkyHoldsStill) {
    engine::Object& o = w->create_object("Turntable");
    o.add_component<game::Rotation_Obj>();
    auto sky = std::make_shared<engine::Material>();
    w->render_settings().skybox = sky;
    o.add_component<game::Sky_Rotation>();
    w.run_for(3.0);
    // The sky turns 2 degrees for each second of the world's clock. This line ties it to the
    // clock, and the next one shows that the clock really ran 3 seconds, with room for a frame's
    // lag of 0.033 degrees.
    EXPECT_NEAR(sky->get_float("_Rotation"), 2 * w->time().time(), 1e-3f);
    EXPECT_NEAR(sky->get_float("_Rotation"), 6, 0.05f);
    const float before = o.transform().local_euler_angles().y;
    w->time().set_time_scale(0);
    const float held = sky->get_float("_Rotation");
    w.frames(10);
    // Ten paused frames at 0.3 degrees each make 3. Wrapping the difference keeps the result right
    // if the angle passes 360 on the way.
    EXPECT_NEAR(engine::wrap_degrees(o.transform().local_euler_angles().y - before), 3, 1e-2f);
    EXPECT_FLOAT_EQ(sky->get_float("_Rotation"), held);
}

// Registers each clip name that the bystander cases expect. The walkers need it too, as they play
// the walking clip.
engine::Animation& clips(engine::Object& o) {
    auto& anim = o.add_component<engine::Animation>();
    for (const char* name : {"sitting", "sit_talk", "idle", "talk", "meeting", "talk_on_phone", "walking"})
        anim.add_clip(name, {1.0f, true, {}});
    return anim;
}

TEST_F(DecorationsTest, BystanderPlaysTheFirstClipItsFlagsChoose) {
    struct Case {
        // Pointers to members let the table name the flags to raise; null raises none.
        bool game::Character_Animation::*flag1;
        bool game::Character_Animation::*flag2;
        const char* clip;
    };
    using C = game::Character_Animation;
    // Each pair sets a flag together with one that ranks lower, to show that the earlier one
    // decides: Idle with Stand_Talk gives idle, Stand_Talk with Mitting gives talk. Without flags
    // the figure falls back to idle.
    const Case cases[] = {
        {&C::Setting, &C::Idle, "sitting"},       {&C::Setting_Talk, &C::Walk, "sit_talk"},
        {&C::Idle, &C::Stand_Talk, "idle"},       {&C::Stand_Talk, &C::Mitting, "talk"},
        {&C::Mitting, &C::Phone_Talk, "meeting"}, {&C::Phone_Talk, &C::Walk, "talk_on_phone"},
        {&C::Walk, &C::Walk, "walking"},          {nullptr, nullptr, "idle"},
    };
    for (const Case& c : cases) {
        engine::Object& o = w->create_object("Figure");
        auto& anim = clips(o);
        auto& who = o.add_component<C>();
        if (c.flag1) who.*c.flag1 = true;
        if (c.flag2) who.*c.flag2 = true;
        w.frames(1);
        EXPECT_EQ(anim.current(), c.clip);
    }
}

TEST_F(DecorationsTest, WalkerTurnsBackEverySevenToTenSecondsMirrored) {
    engine::Object& o = w->create_object("Walker");
    o.transform().set_local_scale({1.5f, 1.5f, 1.5f});
    o.transform().set_euler_angles({0, 90, 0});  // walks along +x
    clips(o);
    auto& who = o.add_component<game::Character_Animation>();
    who.Walk = true;
    double last_turn = 0;
    float turn_x = 0;
    int legs = 0;
    bool forward = true;
    // The leg length varies between runs of the loop, so it counts four turns instead of a fixed
    // number of frames.
    while (legs < 4) {
        // Sampled before the frame, because the scale belongs to the direction walked in it. On
        // the frame that turns back to forward, the scale is still expected to be mirrored.
        const bool walked_forward = who.isForward;
        w.frames(1);
        if (!walked_forward) {
            EXPECT_FLOAT_EQ(o.transform().local_scale().z, -1.5f);
        }
        if (who.isForward != forward) {
            forward = who.isForward;
            const double leg = w->time().time() - last_turn;
            // The slack of 0.02 seconds is just over one frame at 60 a second, since a turn can
            // only fall on a frame.
            EXPECT_GE(leg, 7.0 - 0.02);
            EXPECT_LE(leg, 10.0 + 0.02);
            const float covered = std::fabs(o.transform().position().x - turn_x);
            // At 2 units a second, 7 seconds cover 14 units and 10 cover 20. The distance is taken
            // without sign because the legs alternate in direction.
            EXPECT_GE(covered, 14.0f - 0.1f);
            EXPECT_LE(covered, 20.0f + 0.1f);
            last_turn = w->time().time();
            turn_x = o.transform().position().x;
            ++legs;
        }
    }
    w->time().set_time_scale(0);
    const Vec3 p = o.transform().position();
    w.frames(10);
    EXPECT_EQ(o.transform().position(), p) << "paused walkers stand";
}

// ---- the same turn in a second at 20, 30, 60 and 144 frames a second ----

class SpinnersAtFrameRateTest : public ::testing::TestWithParam<int> {};

TEST_P(SpinnersAtFrameRateTest, TurnTheSameInASecondOfTheirClock) {
    enum class Kind { Z, X, Turntable };
    struct Case {
        Kind kind;
        float value, scale;
        Vec3 expected;  // after one second
    };
    // Value a 60 fps frame, so 60 × Value degrees a second; the turntable runs on real time.
    const Case cases[] = {
        {Kind::Z, 0.5f, 1, {0, 0, 30}}, {Kind::X, 0.5f, 1, {30, 0, 0}},         {Kind::Z, 0.1f, 1, {0, 0, 6}},
        {Kind::Z, 0.5f, 0, {0, 0, 0}},  {Kind::Turntable, 0.3f, 1, {0, 18, 0}}, {Kind::Turntable, 0.3f, 0, {0, 18, 0}},
    };
    for (const Case& c : cases) {
        // A new world for each case, as the frame length is fixed when it is built.
        TestWorld w(1.0f / static_cast<float>(GetParam()));
        engine::Object& o = w->create_object("Spinner");
        if (c.kind == Kind::Turntable) {
            o.add_component<game::Rotation_Obj>().value = c.value;
        } else {
            game::Rotate_OBJ& s =
                c.kind == Kind::X ? o.add_component<game::Rotate_OBJ_X>() : o.add_component<game::Rotate_OBJ>();
            // Left and right keep their defaults, which have to turn the spinner in the positive
            // direction for the expected angles to hold.
            s.Value = c.value;
        }
        w->time().set_time_scale(c.scale);
        // As many frames as the rate make one second. At 20 a second a Value of 0.5 has to give
        // 1.5 degrees a frame to reach 30.
        w.frames(GetParam());
        const Vec3 e = o.transform().local_euler_angles();
        EXPECT_NEAR(e.x, c.expected.x, 1e-2f) << static_cast<int>(c.kind) << " " << c.value << " " << c.scale;
        EXPECT_NEAR(e.y, c.expected.y, 1e-2f) << static_cast<int>(c.kind) << " " << c.value << " " << c.scale;
        EXPECT_NEAR(e.z, c.expected.z, 1e-2f) << static_cast<int>(c.kind) << " " << c.value << " " << c.scale;
    }
}

TEST_P(SpinnersAtFrameRateTest, SkyAndWalkerMoveTheSameInASecond) {
    TestWorld w(1.0f / static_cast<float>(GetParam()));
    auto sky = std::make_shared<engine::Material>();
    w->render_settings().skybox = sky;
    w->create_object("Sky").add_component<game::Sky_Rotation>();
    engine::Object& o = w->create_object("Walker");
    o.transform().set_euler_angles({0, 90, 0});  // walks along +x
    clips(o);
    o.add_component<game::Character_Animation>().Walk = true;
    // The sky reads the clock at a frame's start, one frame behind what the frame moves.
    w.frames(GetParam() + 1);
    EXPECT_NEAR(sky->get_float("_Rotation"), 2, 1e-3f);
    // The walker moves in the extra frame too. At 20 a second that is 21 frames of 0.05 seconds at
    // 2 units a second, so 2.1 units, while the sky reads 2 degrees.
    EXPECT_NEAR(o.transform().position().x, 2 * (1 + 1.0f / static_cast<float>(GetParam())), 1e-3f);
}

// The name function labels each run by its rate, such as 20fps, so a failure shows which rate it
// belongs to.
INSTANTIATE_TEST_SUITE_P(FramesASecond, SpinnersAtFrameRateTest, ::testing::Values(20, 30, 60, 144),
                         [](const ::testing::TestParamInfo<int>& rate) { return std::to_string(rate.param) + "fps"; });

}  // namespace

// Several pads read as one: a button is held while any pad holds it, an axis reads the pad that
// pushes it furthest, a pad pulled out lets go, and the strongest rumble asked in a frame is kept.

#include "platform/engine/input/gamepad.hpp"

#include <gtest/gtest.h>

#include "platform/engine/input/input.hpp"

namespace {

using engine::PadAxis;
using engine::PadButton;

TEST(Gamepad, TwoPadsReadAsOneAndAPadPulledOutLetsGo) {
    engine::Input in;
    engine::Gamepad& pad = in.pad();
    pad.connect(1);
    pad.connect(2);
    EXPECT_EQ(pad.connected(), 2);
    pad.set_axis(1, PadAxis::LeftX, 12000);
    pad.set_axis(2, PadAxis::LeftX, -30000);
    EXPECT_FLOAT_EQ(pad.axis(PadAxis::LeftX), engine::Gamepad::shaped(PadAxis::LeftX, -30000));
    in.set_pad_button(1, PadButton::X, true);
    in.set_pad_button(2, PadButton::X, true);
    in.end_frame();
    in.set_pad_button(1, PadButton::X, false);
    EXPECT_TRUE(pad.button(PadButton::X)) << "the other pad still holds it";
    EXPECT_FALSE(pad.button_up(PadButton::X));
    in.disconnect_pad(2);
    EXPECT_EQ(pad.connected(), 1);
    EXPECT_FALSE(pad.button(PadButton::X));
    EXPECT_TRUE(pad.button_up(PadButton::X));
    EXPECT_FLOAT_EQ(pad.axis(PadAxis::LeftX), engine::Gamepad::shaped(PadAxis::LeftX, 12000));
    // A pad that holds B holds the back key; pulled out, it lets go of that too.
    in.end_frame();
    in.set_pad_button(1, PadButton::B, true);
    EXPECT_TRUE(in.key_down(engine::Key::Back));
    in.disconnect_pad(1);
    EXPECT_TRUE(in.key_up(engine::Key::Back));
}

TEST(Gamepad, DeadZonesAndTheFullRange) {
    struct Case {
        PadAxis axis;
        int raw;
        float expected;
    };
    const Case cases[] = {
        {PadAxis::LeftY, 0, 0},           {PadAxis::LeftY, 4900, 0},        {PadAxis::LeftY, 32767, 1},
        {PadAxis::LeftY, -32768, -1},     {PadAxis::RightTrigger, 1900, 0}, {PadAxis::RightTrigger, 32767, 1},
        {PadAxis::LeftTrigger, 40000, 1},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(engine::Gamepad::shaped(c.axis, c.raw), c.expected) << c.raw;
    // Just past the dead zone reads just above nothing.
    const float just = engine::Gamepad::shaped(PadAxis::LeftX, 5000);
    EXPECT_GT(just, 0);
    EXPECT_LT(just, 0.01f);
}

TEST(Gamepad, TheStrongestRumbleOfAFrameIsPlayedOnce) {
    engine::Gamepad pad;
    EXPECT_FALSE(pad.take_rumble().has_value());
    pad.rumble(0.2f, 0.3f, 0.1f);
    pad.rumble(0.9f, 1.0f, 0.4f);
    pad.rumble(0.5f, 0.5f, 0.2f);
    pad.rumble(1.0f, 1.0f, 0);  // no length: nothing
    auto r = pad.take_rumble();
    ASSERT_TRUE(r.has_value());
    EXPECT_FLOAT_EQ(r->low, 0.9f);
    EXPECT_FLOAT_EQ(r->seconds, 0.4f);
    EXPECT_FALSE(pad.take_rumble().has_value());
}

}  // namespace

// The pad as one of the car's drive sources: beside what the touch panel set, the strongest wins,
// and the touch panel's own inputs are left as the panel set them; it lets go when switched off or
// when the car is not the player's; and a fall onto the ground shakes the pad by the speed of the
// fall.

#include "platform/vehicle/gamepad_drive.hpp"

#include <gtest/gtest.h>

#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/touch_drive_panel.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "vehicle_fixture.hpp"

namespace {

using engine::PadAxis;
using engine::PadButton;

class GamepadDriveTest : public testing_support::VehicleFixture {
protected:
    GamepadDriveTest() : VehicleFixture({200, 1, 200}, vehicle::ControllerType::Touch) {}

    vehicle::TouchButton& button(const char* name) {
        engine::Object& o = w->create_object(name);
        o.add_component<engine::Button>();
        return o.add_component<vehicle::TouchButton>();
    }
    engine::Gamepad& pad() { return w->input().pad(); }
};

TEST_F(GamepadDriveTest, ThePadDrivesBesideTheTouchPanelAndTheStrongestWins) {
    auto& car = VehicleFixture::car({});
    engine::Object& ui = w->create_object("Controls");
    auto& panel = ui.add_component<vehicle::TouchDrivePanel>();
    panel.buttons.gas = &button("Gas");
    panel.buttons.left = &button("Left");
    auto& drive = ui.add_component<vehicle::GamepadDrive>();
    w.frames(1);

    struct Case {
        const char* what;
        bool gas_held, left_held;
        int trigger, stick;
        float throttle, steer;
    };
    const float half_stick = vehicle::GamepadDrive::steer_for((16384 / 32767.0f - 0.15f) / 0.85f, drive.steer_curve);
    const Case cases[] = {
        {"nothing", false, false, 0, 0, 0, 0},
        {"the pad alone", false, false, 16384, 16384, (16384 / 32767.0f - 0.06f) / 0.94f, half_stick},
        {"the finger is stronger, and the finger wins a tie", true, true, 16384, 32767, 1, -1},
        {"each drives its own", true, false, 0, 32767, 1, 1},
        {"the finger alone", true, false, 0, 0, 1, 0},
        {"let go", false, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.buttons.gas->set_key_held(c.gas_held);
        panel.buttons.left->set_key_held(c.left_held);
        pad().set_axis(1, PadAxis::RightTrigger, c.trigger);
        pad().set_axis(1, PadAxis::LeftX, c.stick);
        // Long enough for the touch buttons to ramp all the way.
        w.run_for(1);
        EXPECT_NEAR(car.applied().throttle, c.throttle, 1e-4f);
        EXPECT_NEAR(car.applied().steer, c.steer, 1e-4f);
        // The panel's own inputs are the panel's alone: the pad is a source of its own.
        EXPECT_FLOAT_EQ(car.throttle_input, c.gas_held ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(car.steer_input, c.left_held ? -1.0f : 0.0f);
    }
}

TEST_F(GamepadDriveTest, WithNoOtherSourceThePadsInputsDoNotStick) {
    auto& car = VehicleFixture::car({});
    auto& drive = w->create_object("Pad").add_component<vehicle::GamepadDrive>();
    pad().set_axis(1, PadAxis::LeftTrigger, 32767);
    w->input().set_pad_button(1, PadButton::A, true);
    w->input().set_pad_button(1, PadButton::X, true);
    w.frames(2);
    EXPECT_FLOAT_EQ(car.applied().brake, 1);
    EXPECT_FLOAT_EQ(car.applied().handbrake, 1);
    EXPECT_FLOAT_EQ(car.applied().nitro, 1);
    // Released, with nothing else writing the car: the pad's own push goes.
    pad().set_axis(1, PadAxis::LeftTrigger, 0);
    w->input().set_pad_button(1, PadButton::A, false);
    w->input().set_pad_button(1, PadButton::X, false);
    w.frames(2);
    EXPECT_FLOAT_EQ(car.applied().brake, 0);
    EXPECT_FLOAT_EQ(car.applied().handbrake, 0);
    EXPECT_FLOAT_EQ(car.applied().nitro, 0);
    // Switched off while held: it lets go too.
    pad().set_axis(1, PadAxis::RightTrigger, 32767);
    w.frames(2);
    ASSERT_FLOAT_EQ(car.applied().throttle, 1);
    drive.set_enabled(false);
    w.frames(2);
    EXPECT_FLOAT_EQ(car.applied().throttle, 0);
}

TEST_F(GamepadDriveTest, ACarDrivenByCodeIsLeftAlone) {
    auto& car = VehicleFixture::car({});
    w->create_object("Pad").add_component<vehicle::GamepadDrive>();
    settings().controller_type = vehicle::ControllerType::External;
    car.throttle_input = 0.3f;
    pad().set_axis(1, PadAxis::RightTrigger, 32767);
    w.frames(2);
    EXPECT_FLOAT_EQ(car.throttle_input, 0.3f);
    EXPECT_FLOAT_EQ(car.applied().throttle, 0.3f);
}

TEST_F(GamepadDriveTest, ALandingShakesThePadByTheSpeedOfTheFall) {
    w->create_object("Pad").add_component<vehicle::GamepadDrive>();
    float last = 0;
    for (float height : {1.5f, 6.0f}) {
        SCOPED_TRACE(height);
        auto& car = VehicleFixture::car({0, height + 0.6f, static_cast<float>(height) * 10});
        car.can_control = true;
        (void)pad().take_rumble();
        float strongest = 0;
        for (int i = 0; i < 180; ++i) {
            w.frames(1);
            if (auto r = pad().take_rumble()) strongest = std::max(strongest, r->low);
        }
        EXPECT_GT(strongest, last);
        last = strongest;
        w->destroy(car.object());
        w.frames(1);
    }
    // A 6 m fall is a real landing, whatever the car's air assists take off its speed.
    EXPECT_GT(last, 0.25f);
}

}  // namespace

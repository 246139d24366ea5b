// The driving controls when their widgets or car go away: the touch panel, the desktop keys and the
// driver's animation read a destroyed button, wheel, car or model as missing and carry on.

#include <gtest/gtest.h>

#include "platform/engine/core/object.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/driver_animation.hpp"
#include "platform/vehicle/steering_wheel_widget.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/touch_drive_panel.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "vehicle_fixture.hpp"

namespace {

using engine::Key;
using engine::Vec3;

class DriveControlsTest : public testing_support::VehicleFixture {
protected:
    DriveControlsTest() : VehicleFixture({200, 1, 200}, vehicle::ControllerType::Touch) {
        settings().use_steering_wheel = true;
    }

    vehicle::TouchButton& button(const char* name) {
        engine::Object& o = w->create_object(name);
        o.add_component<engine::Button>();
        return o.add_component<vehicle::TouchButton>();
    }
};

TEST_F(DriveControlsTest, PanelAndKeysPassOverDestroyedButtonsAndWheel) {
    auto& car = VehicleFixture::car({});
    engine::Object& ui = w->create_object("Controls");
    auto& panel = ui.add_component<vehicle::TouchDrivePanel>();
    auto& keys = ui.add_component<vehicle::DesktopDriveKeys>();
    vehicle::DriveButtons buttons;
    buttons.gas = &button("Gas");
    buttons.brake = &button("Brake");
    buttons.left = &button("Left");
    buttons.right = &button("Right");
    buttons.handbrake = &button("Handbrake");
    buttons.nitro = &button("Nitro");
    panel.buttons = buttons;
    engine::Object& wheel = w->create_object("Steering Wheel");
    wheel.add_component<engine::Button>();
    panel.wheel = &wheel.add_component<vehicle::SteeringWheelWidget>();
    engine::Object& cam_button = w->create_object("Camera Button");
    keys.camera_button = &cam_button.add_component<engine::Button>();
    w.frames(1);

    // The panel's right button held by a finger, the throttle by a key.
    buttons.right->object().get_component<engine::Button>()->press_down();
    w->input().set_key(Key::Up, true);
    w.run_for(0.5);
    EXPECT_FLOAT_EQ(car.applied().throttle, 1);
    EXPECT_FLOAT_EQ(car.steer_input, 1);
    w->input().set_key(Key::Up, false);

    // The gas and right buttons, the steering wheel and the camera button go while held.
    w->destroy(buttons.gas->object());
    w->destroy(buttons.right->object());
    w->destroy(wheel);
    w->destroy(cam_button);
    w.frames(1);
    w->input().set_key(Key::C, true);
    w.frames(1);
    EXPECT_FALSE(panel.buttons.gas);
    EXPECT_FALSE(keys.camera_button);
    EXPECT_FLOAT_EQ(car.throttle_input, 0) << "a missing button counts as released";
    EXPECT_FLOAT_EQ(car.steer_input, 0);
    // The buttons that are left still work.
    buttons.left->object().get_component<engine::Button>()->press_down();
    w.run_for(0.5);
    EXPECT_FLOAT_EQ(car.steer_input, -1);
}

TEST_F(DriveControlsTest, DriverAnimationHoldsStillWithoutItsCarOrModel) {
    auto& car = VehicleFixture::car({});
    // The driver sits outside the car here, so the car can go while the driver stays.
    engine::Object& driver = w->create_object("Driver");
    auto& anim = driver.add_component<vehicle::DriverAnimation>();
    anim.car = &car;
    engine::Object& hands = w->create_object("Hands", &driver);
    anim.steering_model = &hands;
    car.steer_input = 1;
    w.run_for(1.0);
    EXPECT_GT(anim.smoothed_input(), 0.9f);

    w->destroy(hands);
    w.frames(2);
    EXPECT_FALSE(anim.steering_model);
    car.steer_input = -1;
    w.run_for(1.0);
    EXPECT_LT(anim.smoothed_input(), -0.9f) << "still follows the car without a model";

    w->destroy(car.object());
    w.frames(1);
    const float held = anim.smoothed_input();
    w.run_for(0.5);
    EXPECT_FALSE(anim.car);
    EXPECT_FLOAT_EQ(anim.smoothed_input(), held);
}

}  // namespace

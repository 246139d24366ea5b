// Touch inputs to the controllable cars.
#include "platform/vehicle/touch_drive_panel.hpp"

#include <algorithm>

#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/vehicle/steering_wheel_widget.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace vehicle {

namespace {
// Merges the touch inputs into one set of values and writes it to the controllable cars. A button
// that is not set counts as 0 through value(), so a panel may lack some. With another controller
// type update() returns before writing, leaving the cars' inputs as they were.
float value(const TouchButton* b) {
    return b ? b->input() : 0.0f;
}
}  // namespace

void TouchDrivePanel::change_camera() {
    // The first camera made, as the live list keeps no order.
    VehicleCamera* first = nullptr;
    for (VehicleCamera* c : world().live<VehicleCamera>())
        if (!c->object().destroying() && (!first || c->object().serial() < first->object().serial())) first = c;
    if (first) first->change_camera();
}

void TouchDrivePanel::update() {
    const auto& s = world().service<VehicleSettings>();
    if (s.controller_type != ControllerType::Touch) return;
    float steer = value(buttons.right) - value(buttons.left);
    if (const SteeringWheelWidget* w = wheel; w && s.use_steering_wheel) steer += w->input();
    if (s.use_tilt) steer += world().input().acceleration().x * s.tilt_sensitivity;
    // 1 means no boost: nitro at 0.4 or less stays at 1, 0.8 gives 2, full gives 2.5.
    const float nos = std::clamp(value(buttons.nitro) * 2.5f, 1.0f, 2.5f);
    float gas_value = value(buttons.gas);
    // Past 0.8 nitro the throttle opens fully, as the car boosts only with its drive pedal beyond
    // half.
    if (nos > 2) gas_value = 1;
    for (VehicleController* c : world().live<VehicleController>()) {
        if (!c->can_control || c->object().destroying()) continue;
        c->throttle_input = gas_value;
        c->brake_input = value(buttons.brake);
        // The steering sources add up, so the sum can pass 1: right arrow and wheel both full give
        // 2, cut to 1.
        c->steer_input = std::clamp(steer, -1.0f, 1.0f);
        c->handbrake_input = value(buttons.handbrake);
        c->boost_input = nos;
    }
}

}  // namespace vehicle

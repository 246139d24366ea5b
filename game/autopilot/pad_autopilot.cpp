// The autopilot's pedals and steer as a controller's trigger and stick readings.
#include "game/autopilot/pad_autopilot.hpp"

#include <algorithm>
#include <cmath>

#include "game/autopilot/autopilot.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/vehicle/gamepad_drive.hpp"

namespace game {

namespace {

using engine::Gamepad;

// The reading (within the axis's range) that a shaped value of `v` comes from.
int reading(float v, float dead_zone) {
    const float size = std::min(std::fabs(v), 1.0f);
    if (size <= 0) return 0;
    const float raw = (dead_zone + (1 - dead_zone) * size) * static_cast<float>(Gamepad::kAxisMax);
    const int whole = static_cast<int>(std::ceil(raw));
    return std::clamp(v < 0 ? -whole : whole, -Gamepad::kAxisMax, Gamepad::kAxisMax);
}

}  // namespace

int PadAutopilot::trigger_reading(float value) {
    return reading(std::max(value, 0.0f), Gamepad::kTriggerDeadZone);
}

int PadAutopilot::stick_reading(float steer, float steer_curve) {
    return reading(vehicle::GamepadDrive::stick_for(steer, steer_curve), Gamepad::kStickDeadZone);
}

void PadAutopilot::start() {
    world().input().pad().connect(kDevice);
    // The pad's driving, for its steering curve; made with the level, before the autopilot sits in.
    for (vehicle::GamepadDrive* d : world().find_all_components<vehicle::GamepadDrive>()) drive_ = d;
    if (!pilot) return;
    pilot->on_player_controls = true;
    const engine::Ref<PadAutopilot> self(*this);
    pilot->hands = [self](float throttle, float brake, float steer) {
        if (self) self->press(throttle, brake, steer);
    };
}

void PadAutopilot::press(float throttle, float brake, float steer) {
    const float curve = drive_ ? drive_->steer_curve : 1.0f;
    Gamepad& pad = world().input().pad();
    pad.set_axis(kDevice, engine::PadAxis::RightTrigger, trigger_reading(throttle));
    pad.set_axis(kDevice, engine::PadAxis::LeftTrigger, trigger_reading(brake));
    pad.set_axis(kDevice, engine::PadAxis::LeftX, stick_reading(steer, curve));
}

void PadAutopilot::on_destroy() {
    // Unplugged: the pad lets go of the car.
    world().input().disconnect_pad(kDevice);
    if (pilot) pilot->hands = nullptr;
}

}  // namespace game

#pragma once
// The autopilot on a game controller: what the autopilot wants each step becomes the pad's right
// trigger (throttle), left trigger (brake and reverse) and left stick (steer), fed into the
// input's pad as a controller's readings are, so the car is driven by the same path a player's
// pad takes (gamepad_drive.hpp): dead zones, the steering curve and the touch panel beside it.
// The readings are whole controller units, as a real pad reports them.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace vehicle {
class GamepadDrive;
}

namespace game {

class Autopilot;

class PadAutopilot : public engine::Component {
public:
    // The pad's device number in the input: one no plugged-in controller is likely to have.
    static constexpr int kDevice = 0x7ad;

    engine::Ref<Autopilot> pilot;

    // The raw trigger reading that reads as `value` (0 to 1) past the trigger's dead zone.
    static int trigger_reading(float value);
    // The raw stick reading that steers by `steer` (-1 to 1) through the pad's steering curve.
    static int stick_reading(float steer, float steer_curve);

    void start() override;
    void on_destroy() override;

private:
    void press(float throttle, float brake, float steer);
    engine::Ref<vehicle::GamepadDrive> drive_;
};

}  // namespace game

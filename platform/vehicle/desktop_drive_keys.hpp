#pragma once
// The desktop keyboard at the wheel: arrows or WASD, space for the handbrake, shift for nitro, C for
// the camera button. The keys drive the player's cars directly, as the "keys" drive source,
// whatever touch layout is on screen. Keys are on or off, so the pedals ease in and out and the
// steering winds on at a rate and centres faster; the car itself narrows the lock with speed
// (see DriveInput::digital_steer). All rates are per second of game time.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Button;
}

namespace vehicle {

class DesktopDriveKeys : public engine::Component {
public:
    // The name of the keyboard's drive source.
    static constexpr const char* kSource = "keys";

    engine::Ref<engine::Button> camera_button;
    // Per second: pedals pressed and released, steering wound on and let back to centre.
    float pedal_rise = 6, pedal_fall = 8;
    float steer_rise = 4, steer_centre = 4;

    // Before the touch panels and the cars.
    int execution_order() const override { return -60; }
    void update() override;
    void on_disable() override;
};

}  // namespace vehicle

#pragma once
// The platform's own touch panel: feeds the driving buttons, the steering wheel and the tilt to
// every car the player controls, when the controller type is touch. The game's level uses its
// own panel instead; the sandbox uses this one.

#include "platform/engine/core/component.hpp"
#include "platform/vehicle/drive_buttons.hpp"

namespace vehicle {

class SteeringWheelWidget;
class VehicleCamera;

class TouchDrivePanel : public engine::Component {
public:
    DriveButtons buttons;
    engine::Ref<SteeringWheelWidget> wheel;

    // The camera button.
    void change_camera();

    int execution_order() const override { return -30; }
    void update() override;
};

}  // namespace vehicle

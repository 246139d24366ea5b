#pragma once
// The desktop keyboard presses the on-screen driving buttons: arrows or WASD, space for the
// handbrake, shift for nitro, C for the camera button. The touch path stays the only way into
// the car.

#include "platform/engine/core/component.hpp"
#include "platform/vehicle/drive_buttons.hpp"

namespace engine {
class Button;
}

namespace vehicle {

class DesktopDriveKeys : public engine::Component {
public:
    DriveButtons buttons;
    engine::Ref<engine::Button> camera_button;

    int execution_order() const override { return -60; }
    void update() override;
};

}  // namespace vehicle

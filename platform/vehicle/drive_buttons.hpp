#pragma once
// The on-screen driving buttons, as one set: the touch panel reads them and the desktop keys
// press them.

namespace vehicle {

class TouchButton;

struct DriveButtons {
    TouchButton* gas = nullptr;
    TouchButton* brake = nullptr;
    TouchButton* left = nullptr;
    TouchButton* right = nullptr;
    TouchButton* handbrake = nullptr;
    TouchButton* nitro = nullptr;
};

}  // namespace vehicle

#pragma once
// The on-screen driving buttons, as one set, for the touch panel to read. A button that is
// destroyed reads as null and counts as released.

#include "platform/engine/core/ref.hpp"

namespace vehicle {

class TouchButton;

struct DriveButtons {
    engine::Ref<TouchButton> gas;
    engine::Ref<TouchButton> brake;
    engine::Ref<TouchButton> left;
    engine::Ref<TouchButton> right;
    engine::Ref<TouchButton> handbrake;
    engine::Ref<TouchButton> nitro;
};

}  // namespace vehicle

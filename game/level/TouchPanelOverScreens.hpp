#pragma once
// Hides the touch panel while the pause shows the banner over the bottom of the screen. The other
// screens leave it under their dimmed backdrop (which takes the touches), so the gear a continue
// puts back into first is there to find.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {

class TouchPanelOverScreens : public engine::Component {
public:
    engine::Ref<engine::Object> touch_panel;
    engine::Ref<engine::Object> pause_panel;
    // The speedometer at the bottom edge goes with it.
    engine::Ref<engine::Object> speed_plate;
    void update() override;
};

}  // namespace game

// Ramp of a driving button.
#include "platform/vehicle/touch_button.hpp"

#include <algorithm>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace vehicle {

// Ramps a value between 0 and 1 from the press state. The button's callbacks only set touch_;
// update() turns that, or a held key, into a gradual rise or fall.
void TouchButton::awake() {
    if (auto* b = object().get_component<engine::Button>()) {
        b->add_on_press_down([this] { touch_ = true; });
        b->add_on_press_up([this] { touch_ = false; });
    }
}

void TouchButton::on_disable() {
    // Drops a touch still held, so the button does not come back pressed; key_ is kept.
    touch_ = false;
    input_ = 0;
}

void TouchButton::update() {
    const auto& s = world().service<VehicleSettings>();
    const float dt = time().delta_time();
    input_ =
        pressed() ? std::min(1.0f, input_ + s.button_rise_rate * dt) : std::max(0.0f, input_ - s.button_fall_rate * dt);
}

}  // namespace vehicle

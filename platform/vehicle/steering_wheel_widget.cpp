// Drag handling and spring-back of the steering wheel.
#include "platform/vehicle/steering_wheel_widget.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/vehicle/vehicle_hooks.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace vehicle {

// Turns a sideways drag into a wheel angle. The button's press hands a finger to grab(), which
// stores where the drag began; update() then looks that finger up by id and works out the angle
// from its offset. Once touch_ is negative, by release or because the finger is gone, the same
// update() winds the angle back to zero.
void SteeringWheelWidget::awake() {
    if (auto* b = object().get_component<engine::Button>()) {
        b->add_on_press_down([this] {
            // The finger that just touched down is the one pressing the wheel.
            const auto& events = world().input().pointer_events();
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (it->phase == engine::TouchPhase::Began) {
                    grab(it->id, it->position);
                    return;
                }
            for (const auto& t : world().input().touches()) {
                grab(t.id, t.position);
                return;
            }
        });
        b->add_on_press_up([this] { release(); });
    }
}

void SteeringWheelWidget::grab(int touch_id, engine::Vec2 at) {
    touch_ = touch_id;
    grab_x_ = at.x;
    // Starts from the current angle, so a wheel caught while springing back does not jump.
    grab_angle_ = angle_;
}

void SteeringWheelWidget::update() {
    if (touch_ >= 0) {
        bool found = false;
        for (const auto& t : world().input().touches())
            if (t.id == touch_) {
                found = true;
                if (t.phase == engine::TouchPhase::Ended) break;
                // Measured from the grab, not the last frame: from 0, 100 pixels to the right give
                // 160 degrees at the default 1.6.
                angle_ = std::clamp(grab_angle_ + (t.position.x - grab_x_) * degrees_per_pixel, -max_angle, max_angle);
            }
        if (!found) release();
    }
    if (touch_ < 0) {
        float step = return_speed * time().delta_time();
        // The last step lands on 0 instead of swinging past it: with a step of 18, 10 becomes 0
        // and -30 becomes -12.
        angle_ = std::fabs(angle_) <= step ? 0.0f : angle_ - (angle_ > 0 ? step : -step);
    }
    object().transform().set_local_euler_angles({0, 0, -angle_});
    if (world().service<VehicleSettings>().use_steering_wheel) hooks(world()).steering_angle(*this, angle_);
}

}  // namespace vehicle

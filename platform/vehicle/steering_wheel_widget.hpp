#pragma once
// The on-screen steering wheel: a finger that presses it turns it by dragging sideways, within
// plus or minus its maximum angle; released, it springs back to the centre. Its image turns by
// minus the angle. While the settings' steering-wheel option is on it reports its angle.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace vehicle {

class SteeringWheelWidget : public engine::Component {
public:
    float max_angle = 450;  // degrees
    float degrees_per_pixel = 1.6f;
    float return_speed = 900;  // degrees per second when released

    float angle() const { return angle_; }
    // -1 to 1.
    float input() const { return max_angle > 0 ? angle_ / max_angle : 0.0f; }
    bool held() const { return touch_ >= 0; }

    // The finger with this id starts a drag at this window point (the button's press does this).
    void grab(int touch_id, engine::Vec2 at);
    void release() { touch_ = -1; }

    int execution_order() const override { return -40; }
    void awake() override;
    void update() override;

private:
    int touch_ = -1;
    float grab_x_ = 0, grab_angle_ = 0;
    float angle_ = 0;
};

}  // namespace vehicle

// The two handling presets.
#include "platform/vehicle/behavior_preset.hpp"

namespace vehicle {

BehaviorPreset BehaviorPreset::of(Behavior b) {
    BehaviorPreset p;
    // Keeps the simulator preset from building up yaw over a lane change on keys.
    p.yaw_stabiliser = 2.5f;
    if (b == Behavior::Drift) {
        p.yaw_stabiliser = 0;
        p.power_oversteer = 0.55f;
        p.max_steer_angle = 48;
        p.high_speed_steer = 0.55f;
        p.steer_speed = 260;
        p.counter_steer = 0.8f;
        p.steering_helper = 0.04f;
        p.traction_helper = 0.08f;
        p.front_sideways = {0.15f, 0.82f, 0.5f, 0.72f, 1.0f};
        // The rear grips a little more than the front, so a bend stays a bend; past its peak it
        // falls gently, so a slide the driver starts can be held on the throttle.
        p.rear_sideways = {0.10f, 0.95f, 0.6f, 0.85f, 1.0f};
        p.handbrake_torque = 4000;
        p.force_height = 0.6f;
    }
    return p;
}

}  // namespace vehicle

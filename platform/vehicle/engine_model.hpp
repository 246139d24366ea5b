#pragma once
// The car's engine: revs and a torque curve that peaks in the middle of the rev range.

namespace vehicle {

struct EngineModel {
    float idle_rpm = 900;
    float peak_torque_rpm = 4400;
    float max_rpm = 7000;
    float max_torque = 240;  // N m at the peak
    // Revs the clutch lets the engine rise to when pulling away.
    float launch_rpm = 2600;

    // The engine's own drag off the throttle, as a share of the peak torque at the limiter.
    float braking_share = 0.45f;

    // Torque at full throttle at these revs; nothing past the limiter.
    float torque_at(float rpm) const;
    // Drag torque at these revs with the throttle closed, rising with the revs.
    float braking_torque_at(float rpm) const;
};

}  // namespace vehicle

// Torque curve: 60 % at idle rising to the peak, falling to 70 % at the limiter; drag off the throttle.
#include "platform/vehicle/engine_model.hpp"

#include <algorithm>

namespace vehicle {

float EngineModel::torque_at(float rpm) const {
    if (rpm >= max_rpm) return 0;
    float r = std::max(rpm, idle_rpm);
    float share;
    if (r <= peak_torque_rpm) {
        float t = (r - idle_rpm) / (peak_torque_rpm - idle_rpm);
        share = 0.6f + 0.4f * (2 * t - t * t);
    } else {
        float t = (r - peak_torque_rpm) / (max_rpm - peak_torque_rpm);
        share = 1.0f - 0.3f * t * t;
    }
    return max_torque * share;
}

float EngineModel::braking_torque_at(float rpm) const {
    return max_torque * braking_share * std::clamp(rpm / max_rpm, 0.0f, 1.0f);
}

}  // namespace vehicle

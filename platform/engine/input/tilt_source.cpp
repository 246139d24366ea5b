// Desktop stand-ins for the phone's tilt.
#include "platform/engine/input/tilt_source.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Picks the tilt to report: the sensor first, then a stick past its dead zone, then the key lean,
// which keeps moving even while another source wins.
Vec3 TiltSource::update(float seconds) {
    float target = (right_ ? kKeyTilt : 0.0f) - (left_ ? kKeyTilt : 0.0f);
    float step = kKeyRate * std::max(seconds, 0.0f);
    if (key_lean_ < target)
        key_lean_ = std::min(target, key_lean_ + step);
    else
        key_lean_ = std::max(target, key_lean_ - step);

    float x = key_lean_;
    if (std::abs(stick_) > kStickDeadZone) {
        float sign = stick_ < 0 ? -1.0f : 1.0f;
        // Rescaled so tilt grows from 0 at the dead zone's edge: 0.56 gives (0.56 - 0.12) / 0.88 =
        // 0.5.
        x = sign * (std::min(std::abs(stick_), 1.0f) - kStickDeadZone) / (1 - kStickDeadZone);
    }
    if (has_sensor_) {
        out_ = sensor_;
        return out_;
    }
    x = std::clamp(x, -1.0f, 1.0f);
    // Completes a unit vector: x = 0.6 gives y = -0.8.
    out_ = {x, -std::sqrt(std::max(0.0f, 1 - x * x)), 0};
    return out_;
}

}  // namespace engine

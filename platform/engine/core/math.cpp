// Vectors, quaternions and matrices the engine places and draws things with.
#include "platform/engine/core/math.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

Quat Quat::axis_angle(Vec3 axis, float degrees) {
    Vec3 a = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    // No turn at all (positive zeros, as a pose at rest writes): the three turns below multiply
    // and normalise to exactly the identity, positive zeros included.
    static constexpr Vec3 kNone{};
    if (std::memcmp(&d, &kNone, sizeof d) == 0) return {};
    // axis_angle about the three unit axes, without normalising axes that are already unit
    // length: the same numbers, zeros of the same sign included.
    auto about = [](float degrees, int axis) {
        const float half = degrees * kDegToRad * 0.5f;
        // Most angles of placed things are zero: the sine of a zero is that zero, its cosine one.
        const float s = half == 0 ? half : std::sin(half), zero = 0.0f * s;
        return Quat{axis == 0 ? s : zero, axis == 1 ? s : zero, axis == 2 ? s : zero,
                    half == 0 ? 1.0f : std::cos(half)};
    };
    return (about(d.y, 1) * about(d.x, 0) * about(d.z, 2)).normalized();
}

float wrap_degrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // fmod of a tiny negative can round up to exactly 360.
    return a >= 360.0f ? 0.0f : a;
}

Vec3 Quat::euler_angles() const {
    // Inverse of euler(): q = qy * qx * qz.
    float sinx = 2.0f * (w * x - y * z);
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ax = std::asin(sinx);
    float ay, az;
    if (std::abs(sinx) < 0.9999f) {
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: fold the roll into the yaw.
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0.0f;
    }
    return {wrap_degrees(ax * kRadToDeg), wrap_degrees(ay * kRadToDeg), wrap_degrees(az * kRadToDeg)};
}

}  // namespace engine

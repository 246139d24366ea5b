// Vectors, quaternions and matrices the engine places and draws things with.
#include "platform/engine/core/math.hpp"

#include <algorithm>

namespace engine {

Quat Quat::axis_angle(Vec3 axis, float degrees) {
    Vec3 a = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    Quat qx = axis_angle({1, 0, 0}, d.x);
    Quat qy = axis_angle({0, 1, 0}, d.y);
    Quat qz = axis_angle({0, 0, 1}, d.z);
    return (qy * qx * qz).normalized();
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return {};
    return {x / l, y / l, z / l, w / l};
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

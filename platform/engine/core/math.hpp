#pragma once
// Small vector and rotation types shared by transforms, physics, the renderer and the interface.

#include <cmath>
#include <cstring>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-12f ? *this / l : Vec3{};
    }
};

constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// `v` moved toward `target` by at most `step` (not negative), landing on it rather than past it.
inline float move_towards(float v, float target, float step) {
    if (std::fabs(target - v) <= step) return target;
    return v + (target > v ? step : -step);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// Unit quaternion. Euler angles are in degrees and applied in the order Z, X, then Y
// (roll, pitch, yaw), the order the game's scene content is authored in.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat axis_angle(Vec3 axis, float degrees);
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }

    // Defined here so transforms, which do little else, inline them.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        if (l < 1e-12f) return {};
        return {x / l, y / l, z / l, w / l};
    }
    // Euler angles in degrees, each in [0, 360).
    Vec3 euler_angles() const;
    constexpr bool operator==(const Quat&) const = default;
};

// A turn given in Euler degrees that is mostly the same from one frame to the next (a spinner's
// step): its rotation is worked out again only when the angles change, compared to the bit, so it
// is always exactly Quat::euler of the angles given.
class EulerStep {
public:
    const Quat& of(Vec3 degrees) {
        if (!known_ || std::memcmp(&degrees, &degrees_, sizeof(Vec3)) != 0) {
            degrees_ = degrees;
            rotation_ = Quat::euler(degrees);
            known_ = true;
        }
        return rotation_;
    }

private:
    Vec3 degrees_{};
    Quat rotation_{};
    bool known_ = false;
};

// Wraps an angle in degrees into [0, 360).
float wrap_degrees(float degrees);

}  // namespace engine

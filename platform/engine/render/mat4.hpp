#pragma once
// 4x4 matrices for the renderer: column-major, as the graphics card takes them.

#include <array>

#include "platform/engine/core/math.hpp"

namespace engine {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(const Quat& q);
    // Position, rotation, then scale, as an object's transform places its mesh.
    static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
    // Right-handed clip space looking down -z, depth -1 to 1.
    static Mat4 perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near_plane, float far_plane);
    // The view of a camera at `position` with `rotation`, looking down its +z (forward) axis.
    static Mat4 view_from(Vec3 position, const Quat& rotation);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transform_point(Vec3 p) const;  // with the perspective divide
    Mat4 inverse() const;
};

}  // namespace engine

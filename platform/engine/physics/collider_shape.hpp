#pragma once
// What a collider is made of, in the engine's terms: the kind of shape and its measures at the
// object's scale, centred on the collider's own origin. The physics world builds its Bullet shape
// from this, so colliders (the wheel's too) never see Bullet.

#include "platform/engine/core/math.hpp"
#include "platform/engine/render/mesh.hpp"

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder, Mesh };
    Kind kind = Kind::Sphere;
    // Box: half its size on each axis. Cylinder: radius, half height, radius (along y).
    Vec3 half_extents{};
    // Sphere and capsule.
    float radius = 0;
    // Capsule: the length of the straight part between its caps (along y).
    float straight = 0;
    // Mesh: the triangles and the scale they are put at. Fixed scenery keeps the triangles; on a
    // moving body the mesh becomes its convex hull.
    MeshPtr mesh;
    Vec3 scale{1, 1, 1};

    static ColliderShape box(Vec3 half) { return {Kind::Box, half, 0, 0, nullptr, {1, 1, 1}}; }
    static ColliderShape sphere(float r) { return {Kind::Sphere, {}, r, 0, nullptr, {1, 1, 1}}; }
    static ColliderShape capsule(float r, float straight_part) {
        return {Kind::Capsule, {}, r, straight_part, nullptr, {1, 1, 1}};
    }
    static ColliderShape cylinder(float r, float half_height) {
        return {Kind::Cylinder, {r, half_height, r}, 0, 0, nullptr, {1, 1, 1}};
    }
    static ColliderShape triangles(MeshPtr m, Vec3 at_scale) { return {Kind::Mesh, {}, 0, 0, std::move(m), at_scale}; }
};

}  // namespace engine

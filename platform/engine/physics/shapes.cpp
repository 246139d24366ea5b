// Bullet shapes of the primitive and mesh colliders.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/bullet_convert.hpp"
#include "platform/engine/physics/capsule_collider.hpp"
#include "platform/engine/physics/cylinder_collider.hpp"
#include "platform/engine/physics/mesh_collider.hpp"
#include "platform/engine/physics/sphere_collider.hpp"

namespace engine {

namespace {

float max_abs(Vec3 s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
Vec3 abs3(Vec3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The triangle data must outlive the shape that points into it, so it is a base constructed first.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>();
};

class OwnedMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> t)
        : TriangleStore{std::move(t)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::make_shape(Vec3 scale) const {
    Vec3 half = engine::scale(size_, scale) * 0.5f;
    return std::make_unique<btBoxShape>(bt::to(half));
}

std::unique_ptr<btCollisionShape> BoxCollider::make_static_shape(Vec3 scale) const {
    Vec3 h = engine::scale(size_, scale) * 0.5f;
    auto tris = std::make_unique<btTriangleMesh>();
    auto corner = [&](int i) { return btVector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
    // Two triangles per face, corners numbered by their sign bits (x 1, y 2, z 4).
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        tris->addTriangle(corner(f[0]), corner(f[1]), corner(f[2]), true);
        tris->addTriangle(corner(f[0]), corner(f[2]), corner(f[3]), true);
    }
    return std::make_unique<OwnedMeshShape>(std::move(tris));
}

std::unique_ptr<btCollisionShape> SphereCollider::make_shape(Vec3 scale) const {
    return std::make_unique<btSphereShape>(radius_ * max_abs(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::make_shape(Vec3 scale) const {
    Vec3 s = abs3(scale);
    float r = radius() * std::max(s.x, s.z);
    float straight = std::max(0.0f, height() * s.y - 2 * r);
    return std::make_unique<btCapsuleShape>(r, straight);
}

std::unique_ptr<btCollisionShape> CylinderCollider::make_shape(Vec3 scale) const {
    Vec3 s = abs3(scale);
    float r = radius() * std::max(s.x, s.z);
    return std::make_unique<btCylinderShape>(btVector3(r, height() * s.y * 0.5f, r));
}

std::unique_ptr<btCollisionShape> MeshCollider::make_shape(Vec3 scale) const {
    if (!mesh_ || mesh_->indices.size() < 3) return std::make_unique<btSphereShape>(0.01f);
    auto tris = std::make_unique<btTriangleMesh>();
    const auto& v = mesh_->vertices;
    for (std::size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) {
        auto at = [&](std::size_t k) { return bt::to(engine::scale(v[mesh_->indices[i + k]].position, scale)); };
        tris->addTriangle(at(0), at(1), at(2), true);
    }
    return std::make_unique<OwnedMeshShape>(std::move(tris));
}

std::unique_ptr<btCollisionShape> MeshCollider::make_hull(Vec3 scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    if (mesh_)
        for (const Vertex& vx : mesh_->vertices) hull->addPoint(bt::to(engine::scale(vx.position, scale)), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

}  // namespace engine

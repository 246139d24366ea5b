// Bullet shapes of the colliders' shape descriptions.
#include <btBulletCollisionCommon.h>

#include "platform/engine/physics/bullet_convert.hpp"
#include "platform/engine/physics/bullet_shapes.hpp"

namespace engine {

namespace {

// The triangle data must outlive the shape that points into it, so it is a base constructed first.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>();
};

class OwnedMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    // The parameter is already moved from when the second base is built, so the shape must read
    // the pointer from the store, not from t.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> t)
        : TriangleStore{std::move(t)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

std::unique_ptr<btCollisionShape> triangle_mesh(const Mesh& mesh, Vec3 scale) {
    auto tris = std::make_unique<btTriangleMesh>();
    const auto& v = mesh.vertices;
    // An incomplete last triangle is ignored: 7 indices give triangles at 0 and 3, and the last
    // index is unused.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        auto at = [&](std::size_t k) { return bt::to(engine::scale(v[mesh.indices[i + k]].position, scale)); };
        // The final true merges equal vertices, searching those already added, so large meshes
        // take longer to build.
        tris->addTriangle(at(0), at(1), at(2), true);
    }
    return std::make_unique<OwnedMeshShape>(std::move(tris));
}

std::unique_ptr<btCollisionShape> hull(const Mesh* mesh, Vec3 scale) {
    auto h = std::make_unique<btConvexHullShape>();
    if (mesh)
        for (const Vertex& vx : mesh->vertices) h->addPoint(bt::to(engine::scale(vx.position, scale)), false);
    // Points are added with false to skip a bounds update for each one, so the bounds must be
    // computed once here.
    h->recalcLocalAabb();
    h->optimizeConvexHull();
    return h;
}

}  // namespace

std::unique_ptr<btCollisionShape> make_bullet_shape(const ColliderShape& s, ShapeUse use) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(bt::to(s.half_extents));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Capsule:
            // Bullet's capsule height excludes the round ends: radius 0.5 with a straight part of
            // 1 stands 2 tall.
            return std::make_unique<btCapsuleShape>(s.radius, s.straight);
        case ColliderShape::Kind::Cylinder:
            return std::make_unique<btCylinderShape>(bt::to(s.half_extents));
        case ColliderShape::Kind::Mesh:
            // Bullet's triangle mesh shape is meant for static geometry, so a mesh on a body
            // becomes its convex hull and hollows are filled in.
            if (use == ShapeUse::OnBody) return hull(s.mesh.get(), s.scale);
            // Fewer than three indices make no triangle to build a tree from, so a tiny sphere is
            // returned and callers still get a valid shape.
            if (!s.mesh || s.mesh->indices.size() < 3) return std::make_unique<btSphereShape>(0.01f);
            return triangle_mesh(*s.mesh, s.scale);
    }
    return std::make_unique<btSphereShape>(0.01f);
}

}  // namespace engine

// Bullet shapes of the colliders' shape descriptions.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/engine/physics/bullet_convert.hpp"
#include "platform/engine/physics/bullet_shapes.hpp"

namespace engine {

namespace {

// The triangle data must outlive the shape that points into it, so it is a base constructed first.
// The mesh's own vertices and indices, as they are: welding equal corners (what btTriangleMesh's
// addTriangle does) searches every vertex kept so far for each corner, which costs a road of a few
// thousand triangles milliseconds at a level's start and changes no triangle.
struct TriangleStore {
    std::vector<btScalar> positions;
    std::vector<int> indices;
    btTriangleIndexVertexArray triangles;
    TriangleStore(const Mesh& mesh, Vec3 scale) {
        positions.reserve(mesh.vertices.size() * 3);
        for (const Vertex& vx : mesh.vertices) {
            const Vec3 p = engine::scale(vx.position, scale);
            positions.insert(positions.end(), {p.x, p.y, p.z});
        }
        const std::size_t whole = mesh.indices.size() / 3 * 3;
        indices.assign(mesh.indices.begin(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(whole));
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(whole / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(mesh.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = sizeof(btScalar) == sizeof(float) ? PHY_FLOAT : PHY_DOUBLE;
        triangles.addIndexedMesh(part, PHY_INTEGER);
    }
};

class OwnedMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    OwnedMeshShape(const Mesh& mesh, Vec3 scale)
        : TriangleStore(mesh, scale), btBvhTriangleMeshShape(&triangles, true) {}
};

std::unique_ptr<btCollisionShape> triangle_mesh(const Mesh& mesh, Vec3 scale) {
    return std::make_unique<OwnedMeshShape>(mesh, scale);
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

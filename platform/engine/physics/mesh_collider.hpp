#pragma once
// A triangle-mesh collider for ground, ramps and track pieces. On a moving body it becomes the
// convex hull of the mesh, since Bullet cannot simulate concave triangle meshes.

#include "platform/engine/physics/collider.hpp"
#include "platform/engine/render/mesh.hpp"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(MeshPtr mesh) : mesh_(std::move(mesh)) {}
    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr m) {
        mesh_ = std::move(m);
        shape_changed();
    }
    ColliderShape shape(Vec3 scale) const override { return ColliderShape::triangles(mesh_, scale); }
    bool concave() const override { return true; }

private:
    MeshPtr mesh_;
};

}  // namespace engine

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
    std::unique_ptr<btCollisionShape> make_shape(Vec3 scale) const override;
    // The convex hull used on moving bodies.
    std::unique_ptr<btCollisionShape> make_hull(Vec3 scale) const;
    bool concave() const override { return true; }

private:
    MeshPtr mesh_;
};

}  // namespace engine

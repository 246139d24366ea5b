#pragma once
// A box collider, `size` across, centred on the collider's centre.

#include "platform/engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size, Vec3 center = {}) : size_(size) { init_center(center); }
    Vec3 size() const { return size_; }
    void set_size(Vec3 s) {
        size_ = s;
        shape_changed();
    }
    std::unique_ptr<btCollisionShape> make_shape(Vec3 scale) const override;
    // Fixed boxes are triangle meshes: rays (the wheels) against Bullet's box shape lose
    // precision on large slabs and miss, while triangle rays are exact.
    std::unique_ptr<btCollisionShape> make_static_shape(Vec3 scale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine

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
    ColliderShape shape(Vec3 scale) const override { return ColliderShape::box(engine::scale(size_, scale) * 0.5f); }

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine

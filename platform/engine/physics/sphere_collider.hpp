/*
 * Keeps an unscaled radius and builds a scaled sphere from it on request.
 */
#pragma once
// A sphere collider.

#include "platform/engine/physics/collider.hpp"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vec3 center = {}) : radius_(radius) { init_center(center); }
    float radius() const { return radius_; }
    void set_radius(float r) {
        radius_ = r;
        shape_changed();
    }
    // A sphere has one radius, so scale becomes one factor: 0.5 times 2 gives 1.
    ColliderShape shape(Vec3 scale) const override { return ColliderShape::sphere(radius_ * max_scale(scale)); }

private:
    float radius_ = 0.5f;
};

}  // namespace engine

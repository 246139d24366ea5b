#pragma once
// A cylinder collider along the object's y axis (light poles, posts).

#include "platform/engine/physics/collider.hpp"

namespace engine {

class CylinderCollider : public Collider {
public:
    CylinderCollider() = default;
    CylinderCollider(float radius, float height, Vec3 center = {}) : radius_(radius), height_(height) {
        init_center(center);
    }
    float radius() const { return radius_; }
    float height() const { return height_; }
    std::unique_ptr<btCollisionShape> make_shape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 1.0f;
};

}  // namespace engine

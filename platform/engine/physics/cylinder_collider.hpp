#pragma once
// A cylinder collider along the object's y axis (light poles, posts).

#include "platform/engine/physics/round_collider.hpp"

namespace engine {

class CylinderCollider : public RoundCollider {
public:
    explicit CylinderCollider(float radius = 0.5f, float height = 1.0f, Vec3 center = {})
        : RoundCollider(radius, height, center) {}
    ColliderShape shape(Vec3 scale) const override {
        return ColliderShape::cylinder(scaled_radius(scale), scaled_height(scale) * 0.5f);
    }
};

}  // namespace engine

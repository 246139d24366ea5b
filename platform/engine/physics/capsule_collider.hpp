#pragma once
// A capsule collider standing along the object's y axis; `height` includes both caps.

#include <algorithm>

#include "platform/engine/physics/round_collider.hpp"

namespace engine {

class CapsuleCollider : public RoundCollider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Vec3 center = {})
        : RoundCollider(radius, height, center) {}
    // The radius takes the larger of the x and z scales, the height the y scale.
    ColliderShape shape(Vec3 scale) const override {
        float r = scaled_radius(scale);
        return ColliderShape::capsule(r, std::max(0.0f, scaled_height(scale) - 2 * r));
    }
};

}  // namespace engine

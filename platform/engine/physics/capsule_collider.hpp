#pragma once
// A capsule collider standing along the object's y axis; `height` includes both caps.

#include "platform/engine/physics/round_collider.hpp"

namespace engine {

class CapsuleCollider : public RoundCollider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Vec3 center = {})
        : RoundCollider(radius, height, center) {}
    std::unique_ptr<btCollisionShape> make_shape(Vec3 scale) const override;
};

}  // namespace engine

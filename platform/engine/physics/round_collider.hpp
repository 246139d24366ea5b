#pragma once
// What capsule and cylinder colliders share: a radius and a height along the object's y axis.

#include "platform/engine/physics/collider.hpp"

namespace engine {

class RoundCollider : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }

protected:
    RoundCollider(float radius, float height, Vec3 center) : radius_(radius), height_(height) { init_center(center); }

private:
    float radius_;
    float height_;
};

}  // namespace engine

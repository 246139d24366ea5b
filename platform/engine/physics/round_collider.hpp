#pragma once
// What capsule and cylinder colliders share: a radius and a height along the object's y axis.

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/collider.hpp"

namespace engine {

class RoundCollider : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }

protected:
    // At the object's scale: the radius takes the larger of the x and z scales, the height y.
    float scaled_radius(Vec3 scale) const { return radius_ * std::max(std::fabs(scale.x), std::fabs(scale.z)); }
    float scaled_height(Vec3 scale) const { return height_ * std::fabs(scale.y); }

    RoundCollider(float radius, float height, Vec3 center) : radius_(radius), height_(height) { init_center(center); }

private:
    float radius_;
    float height_;
};

}  // namespace engine

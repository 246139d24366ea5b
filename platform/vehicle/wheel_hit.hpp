#pragma once
// One wheel's contact with the ground in the last physics step.

#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Collider;
}

namespace vehicle {

struct WheelHit {
    engine::Vec3 point;
    engine::Vec3 normal;
    engine::Vec3 forward_dir;
    engine::Vec3 sideways_dir;
    // Suspension load on the tyre, newtons.
    float force = 0;
    // Slip ratio along the tyre (positive when it spins faster than the ground passes).
    float forward_slip = 0;
    // Slip angle across the tyre in radians (positive when the contact slides to the right).
    float sideways_slip = 0;
    // The ground; null once it has been destroyed.
    engine::Ref<engine::Collider> collider;
};

}  // namespace vehicle

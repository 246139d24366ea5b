#pragma once
// The nearest surface a ray met.

#include "platform/engine/core/math.hpp"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

}  // namespace engine

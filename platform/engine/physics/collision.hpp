#pragma once
// What a collision-enter callback is told: the other collider, its body and object, and the contacts.

#include <vector>

#include "platform/engine/core/math.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Object;

struct ContactPoint {
    Vec3 point;
    // Points from the other collider towards the one being told.
    Vec3 normal;
    float separation = 0;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body; null for static scenery
    Object* game_object = nullptr;   // the other collider's object
    // Velocity of this side relative to the other at the moment of impact.
    Vec3 relative_velocity;
    // Total impulse the solver applied in the first step of the contact.
    float impulse = 0;
    std::vector<ContactPoint> contacts;

    Object& object() const { return *game_object; }
};

}  // namespace engine

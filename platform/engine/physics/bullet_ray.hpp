#pragma once
// The physics world's ray test: the nearest solid a ray meets among the broadphase's objects, with
// boxes met exactly (see bullet_ray.cpp). Used by the physics .cpp files.

#include "platform/engine/core/math.hpp"

class btBroadphaseInterface;
class btCollisionObject;

namespace engine {

struct RayQuery {
    Vec3 from, to;
    // Collision groups, as the objects' own: an object is tested when its group is in `mask` and
    // `group` is in its mask.
    int group = 0, mask = 0;
    // Objects this returns true for are passed over.
    bool (*skip)(const btCollisionObject* object, const void* context) = nullptr;
    const void* context = nullptr;
};

struct RayQueryHit {
    // Along the ray from 0 (its start) to 1 (its end).
    float fraction = 1;
    Vec3 point, normal;
    const btCollisionObject* object = nullptr;
    // The compound child that was met, or -1.
    int child = -1;
};

bool cast_ray(btBroadphaseInterface& broadphase, const RayQuery& query, RayQueryHit& hit);

}  // namespace engine

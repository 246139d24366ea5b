#pragma once
// The physics world's ray test: the nearest solid a ray meets among the broadphase's objects, with
// boxes met exactly (see bullet_ray.cpp). Used by the physics .cpp files.

#include <vector>

#include "platform/engine/core/math.hpp"

class btBroadphaseInterface;
class btCollisionObject;
struct btDbvtBroadphase;
struct btDbvtNode;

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

// The broadphase's objects near one place, found by one walk of its trees: rays that stay inside
// the place test only these, in the order a walk of the trees along the ray meets them, so each
// gives the very hit it gives alone. Good while nothing in the broadphase moves.
class RayArea {
public:
    // Walks the trees for the box from `min` to `max` (world axes).
    void gather(btDbvtBroadphase& broadphase, Vec3 min, Vec3 max);
    void clear() { leaves_.clear(); }
    // True when the segment from `from` to `to` lies inside the box.
    bool holds(Vec3 from, Vec3 to) const;
    const std::vector<const btDbvtNode*>& leaves() const { return leaves_; }

private:
    Vec3 min_, max_;
    // Kept, so gathering again allocates nothing once it has grown.
    std::vector<const btDbvtNode*> leaves_;
};

// `area`, when given and holding the ray, stands in for the walk of the broadphase's trees.
bool cast_ray(btBroadphaseInterface& broadphase, const RayQuery& query, RayQueryHit& hit,
              const RayArea* area = nullptr);

}  // namespace engine

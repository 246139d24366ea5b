// The drawn pose of simulated objects between their last two physics states.
#include "platform/engine/core/drawn_pose.hpp"

#include <cmath>

#include "platform/engine/core/object.hpp"

namespace engine {

void PhysicsPoses::reset(Vec3 p, Quat q) {
    previous_position = position = p;
    previous_rotation = rotation = q;
}

void PhysicsPoses::advance(Vec3 p, Quat q) {
    previous_position = position;
    previous_rotation = rotation;
    position = p;
    rotation = q;
}

Quat slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation: go the shorter way.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1 - t, wb = t;
    // Nearly the same rotation: a straight blend is as good and does not divide by a tiny sine.
    if (d < 0.9995f) {
        const float angle = std::acos(d);
        const float s = std::sin(angle);
        wa = std::sin((1 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

PoseShift PoseShift::between(const PhysicsPoses& poses, float fraction) {
    PoseShift s;
    s.pivot = s.moved_pivot = poses.position;
    if (fraction <= 0) return s;
    const float t = fraction >= 1 ? 1.0f : fraction;
    s.moved_pivot = lerp(poses.previous_position, poses.position, t);
    s.turn = (slerp(poses.previous_rotation, poses.rotation, t) * poses.rotation.inverse()).normalized();
    return s;
}

PoseShift drawn_shift(const Object& object, float fraction) {
    const Object* at = &object;
    if (const Object* with = object.drawn_with()) at = with;
    for (; at; at = at->parent())
        if (const PhysicsPoses* poses = at->physics_poses()) return PoseShift::between(*poses, fraction);
    return {};
}

}  // namespace engine

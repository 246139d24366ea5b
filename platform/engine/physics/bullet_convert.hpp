#pragma once
// Conversions between the engine's vector types and Bullet's, for the physics .cpp files.
//
// Bullet's types are only named here, never included: the templates are instantiated in the .cpp
// files after their own Bullet includes, so no engine header pulls Bullet in.

#include <concepts>

#include "platform/engine/core/math.hpp"

class btVector3;
class btQuaternion;
class btTransform;

namespace engine::bt {

template <class V = btVector3>
V to(Vec3 v) {
    return V(v.x, v.y, v.z);
}
template <class Q = btQuaternion>
Q to(Quat q) {
    return Q(q.x, q.y, q.z, q.w);
}
template <std::same_as<btVector3> V>
Vec3 from(const V& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
template <std::same_as<btQuaternion> Q>
Quat from(const Q& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
template <class T = btTransform>
T transform(Vec3 p, Quat q) {
    return T(to(q), to(p));
}

}  // namespace engine::bt

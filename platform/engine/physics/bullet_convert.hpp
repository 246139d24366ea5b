#pragma once
// Conversions between the engine's vector types and Bullet's.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/core/math.hpp"

namespace engine::bt {

inline btVector3 to(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 from(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion to(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat from(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
inline btTransform transform(Vec3 p, Quat q) {
    return btTransform(to(q), to(p));
}

}  // namespace engine::bt

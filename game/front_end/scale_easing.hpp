#pragma once
// The interface's easing step: each axis moves a fixed fraction of the way to its target.

#include <algorithm>

#include "platform/engine/core/object.hpp"

namespace game {

// new = old + f * (target - old), f clamped to 0..1; the target is approached, never reached.
inline void ease_scale(engine::Object& o, engine::Vec3 target, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    engine::Vec3 s = o.transform().local_scale();
    o.transform().set_local_scale(s + (target - s) * f);
}

}  // namespace game

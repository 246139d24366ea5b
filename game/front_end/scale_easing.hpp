#pragma once
// The interface's easing step: each axis moves a share of the way to its target, the share given
// as that of a 60 fps frame and worked out for the frame's real length, so an element eases the
// same in a second at any frame rate.

#include <algorithm>

#include "platform/engine/core/object.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

// new = old + f * (target - old), where f is what `share_per_frame` (clamped to 0..1) of each 1/60 s
// comes to over `seconds`; the target is approached, never reached (a share of 1 jumps there).
inline void ease_scale(engine::Object& o, engine::Vec3 target, float share_per_frame, float seconds,
                       tween::EaseShare& ease) {
    const float f = ease.of(std::clamp(share_per_frame, 0.0f, 1.0f), seconds);
    engine::Vec3 s = o.transform().local_scale();
    o.transform().set_local_scale(s + (target - s) * f);
}

}  // namespace game

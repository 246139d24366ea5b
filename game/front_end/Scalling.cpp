// The breathing scale between about 105 % and 120 %.
#include "game/front_end/Scalling.hpp"

#include "game/front_end/scale_easing.hpp"
#include "platform/engine/core/time.hpp"

namespace game {

void Scalling::update() {
    const float dt = time().unscaled_delta_time();
    if (Scaling) {
        // The target lies beyond the 1.2 turning point because easing slows as it nears its
        // target; aiming at 1.2 itself might never reach it.
        ease_scale(object(), {1.3f, 1.3f, 1.3f}, Speed, dt, ease_);
        if (object().transform().local_scale().x >= 1.2f) Scaling = false;
    } else {
        // Likewise aims below the 1.05 turning point. An element built at scale 1 turns to growing
        // on its first update.
        ease_scale(object(), {1, 1, 1}, Speed, dt, ease_);
        if (object().transform().local_scale().x <= 1.05f) Scaling = true;
    }
}

}  // namespace game

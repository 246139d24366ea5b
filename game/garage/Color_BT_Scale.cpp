// Easing of the three tab buttons' scale, by real time.
#include "game/garage/Color_BT_Scale.hpp"

#include <algorithm>

#include "game/garage/CAR_UPGRADE.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"

namespace game {

// Moves each tab button part of the way to a target size chosen by the garage's shared
// MODIFY_INDEX, using unscaled time so that a changed game speed does not affect it.
void Color_BT_Scale::update() {
    const int open = CAR_UPGRADE::MODIFY_INDEX;
    if (open < 1 || open > 3) return;
    const float t = ease_.of(std::clamp(Speed, 0.0f, 1.0f), time().unscaled_delta_time());
    for (std::size_t i = 0; i < main_BT.size() && i < 3; ++i) {
        engine::Object* b = main_BT[i];
        if (!b) continue;
        // Button i belongs to tab i + 1. With a share of 0.5, an opened button goes from 1.0 to
        // 1.05, then 1.075.
        const float target = static_cast<int>(i) + 1 == open ? kOpenScale : 1.0f;
        engine::Vec3 s = b->transform().local_scale();
        s = {s.x + (target - s.x) * t, s.y + (target - s.y) * t, s.z + (target - s.z) * t};
        b->transform().set_local_scale(s);
    }
}

}  // namespace game

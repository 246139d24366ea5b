// The held button's squash, eased toward its target by real time.
#include "game/front_end/Button_Press_Scale.hpp"

#include "game/front_end/scale_easing.hpp"
#include "platform/engine/core/time.hpp"

namespace game {

void Button_Press_Scale::update() {
    ease_scale(object(), Scaling ? engine::Vec3{1, 0.85f, 1} : engine::Vec3{1, 1, 1}, kEase,
               time().unscaled_delta_time(), ease_);
}

}  // namespace game

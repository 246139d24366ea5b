// The held button's squash, eased toward its target every frame.
#include "game/front_end/Button_Press_Scale.hpp"

#include "game/front_end/scale_easing.hpp"

namespace game {

void Button_Press_Scale::update() {
    ease_scale(object(), Scaling ? engine::Vec3{1, 0.85f, 1} : engine::Vec3{1, 1, 1}, 0.05f);
}

}  // namespace game

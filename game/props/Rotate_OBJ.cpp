// Spinners that stop while the game is paused or slowed.
#include "game/props/Rotate_OBJ.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

void Rotate_OBJ::update() {
    if (time().time_scale() != 1.0f) return;
    float step = 0;
    if (Left)
        step = Value;
    else if (right)
        step = -Value;
    // At a time scale of exactly 1 the game's frame and the real one are the same.
    step = tween::step_over(step, time().delta_time());
    if (step != 0) object().transform().turn(step_.of(axis() * step));
}

}  // namespace game

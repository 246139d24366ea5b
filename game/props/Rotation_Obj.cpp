// Turns about the local up axis by real time.
#include "game/props/Rotation_Obj.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

void Rotation_Obj::update() {
    object().transform().turn(step_.of({0, tween::step_over(value, time().unscaled_delta_time()), 0}));
}

}  // namespace game

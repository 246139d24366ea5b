// Pole heights and its 3-second flag routine.
#include "game/props/Move_Pole.hpp"

#include "game/props/flag_cycle.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"

namespace game {

// Fixes the two heights from the starting local Y, then starts the routine that flips the flag
// update uses to pick its target. If both direction flags are set, down wins.
void Move_Pole::start() {
    const float y = object().transform().local_position().y;
    st = y;
    if (down)
        end = y - value;
    else if (up)
        end = y + value;
    start_routine(Delay_Move());
}

void Move_Pole::update() {
    engine::Transform& t = object().transform();
    const engine::Vec3 p = t.local_position();
    const float target = Move ? st : end;
    // Only Y is eased; X and Z are taken from the current position.
    t.set_local_position(engine::lerp(p, {p.x, target, p.z}, ease_.of(kEase, time().delta_time())));
}

engine::Routine Move_Pole::Delay_Move() {
    return three_second_flag_cycle(*this, Move);
}

}  // namespace game

// Sliding block: end points, easing by game time, the roller's spin.
#include "game/props/MoveObject_PlusRotate.hpp"

#include <algorithm>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"

namespace game {

// Eases the block between its start X and an end X, with a routine choosing the target and
// update() doing the moving. Delay_Move() clears Move to send the block to end, sets it to send
// the block back to st, then starts a fresh copy of itself. update() reads that flag each frame
// and turns the roller to match.
void MoveObject_PlusRotate::start() {
    const float x = object().transform().local_position().x;
    st = x;
    if (Left)
        end = x + Distance;
    else if (right)
        end = x - Distance;
    started_ = true;
    start_routine(Delay_Move());
}

void MoveObject_PlusRotate::on_enable() {
    // Disabling ends the routine; coming back starts a fresh one.
    if (started_ && was_disabled_) start_routine(Delay_Move());
    was_disabled_ = false;
}

void MoveObject_PlusRotate::on_disable() {
    was_disabled_ = true;
}

void MoveObject_PlusRotate::update() {
    engine::Transform& t = object().transform();
    const engine::Vec3 p = t.local_position();
    const float target = Move ? st : end;
    const float dt = time().delta_time();
    const float share = ease_.of(std::clamp(Speed / tween::kTunedFrameRate, 0.0f, 1.0f), dt);
    t.set_local_position(engine::lerp(p, {target, p.y, p.z}, share));
    Rotation_Left = !Move;
    Rotation_right = Move;
    // The roller stops while the game is paused or slowed.
    if (time().time_scale() != 1.0f || !Rotate_Obj) return;
    const float step = tween::step_over(kRollerStep, dt);
    if (Rotation_Left)
        Rotate_Obj->transform().turn(roller_step_.of({0, 0, step}));
    else if (Rotation_right)
        Rotate_Obj->transform().turn(roller_step_.of({0, 0, -step}));
}

engine::Routine MoveObject_PlusRotate::Delay_Move() {
    Move = false;
    co_await engine::wait_seconds(delay_Time);
    Move = true;
    co_await engine::wait_seconds(delay_Time);
    start_routine(Delay_Move());
}

}  // namespace game

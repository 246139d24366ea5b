// The hammer's swing between its two ends, by game time.
#include "game/props/Move_Hammer.hpp"

#include <algorithm>
#include <charconv>

#include "game/props/flag_cycle.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

void Move_Hammer::start() {
    read_swing();
    start_routine(Delay_Move());
}

void Move_Hammer::read_swing() {
    engine::Transform& t = object().transform();
    // The engine reports angles from 0 up to 360: above 180 is the minus side.
    const float x = t.local_euler_angles().x;
    angle_ = x > 180 ? x - 360 : x;
    hanging_ = t.local_rotation() * engine::Quat::euler({-angle_, 0, 0});
    placed_ = t.changes();
}

void Move_Hammer::update() {
    engine::Transform& t = object().transform();
    const float x = t.local_euler_angles().x;
    // "..." and the angle as a stream writes a float (six significant digits), without building a
    // stream every frame.
    char line[32] = "...";
    const auto written = std::to_chars(line + 3, line + sizeof line, x, std::chars_format::general, 6);
    world().log().line({line, static_cast<std::size_t>(written.ptr - line)});

    if (t.changes() != placed_) read_swing();
    const float step = tween::step_over(Move ? -value : value, time().delta_time());
    float to = angle_;
    // Past an end (placed there) it only comes back: a turn toward that end holds it where it is.
    if (step < 0 && angle_ > kLowestAngle)
        to = std::max(angle_ + step, kLowestAngle);
    else if (step > 0 && angle_ < kHighestAngle)
        to = std::min(angle_ + step, kHighestAngle);
    if (to == angle_) return;
    angle_ = to;
    t.set_local_rotation(hanging_ * engine::Quat::euler({angle_, 0, 0}));
    placed_ = t.changes();
}

engine::Routine Move_Hammer::Delay_Move() {
    return three_second_flag_cycle(*this, Move);
}

}  // namespace game

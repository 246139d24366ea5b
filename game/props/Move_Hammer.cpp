// Hammer swing limits, read from its local X angle.
#include "game/props/Move_Hammer.hpp"

#include <charconv>

#include "game/props/flag_cycle.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

void Move_Hammer::start() {
    start_routine(Delay_Move());
}

void Move_Hammer::update() {
    const float x = object().transform().local_euler_angles().x;
    // "..." and the angle as a stream writes a float (six significant digits), without building a
    // stream every frame.
    char line[32] = "...";
    const auto written = std::to_chars(line + 3, line + sizeof line, x, std::chars_format::general, 6);
    world().log().line({line, static_cast<std::size_t>(written.ptr - line)});
    if (Move) {
        if (x <= 80) object().transform().turn(step_.of({-value, 0, 0}));
    } else if (!(x >= 260 && x <= 270)) {
        object().transform().turn(step_.of({value, 0, 0}));
    }
}

engine::Routine Move_Hammer::Delay_Move() {
    return three_second_flag_cycle(*this, Move);
}

}  // namespace game

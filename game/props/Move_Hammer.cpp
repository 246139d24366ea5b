// Hammer swing limits, read from its local X angle.
#include "game/props/Move_Hammer.hpp"

#include <sstream>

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
    std::ostringstream line;
    line << "..." << x;
    world().log().line(line.str());
    if (Move) {
        if (x <= 80) object().transform().rotate({-value, 0, 0});
    } else if (!(x >= 260 && x <= 270)) {
        object().transform().rotate({value, 0, 0});
    }
}

engine::Routine Move_Hammer::Delay_Move() {
    return three_second_flag_cycle(*this, Move);
}

}  // namespace game

// Turning an object by its rate times the frame's game time.
#include "game/props/Spin.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"

namespace game {

void Spin::update() {
    object().transform().rotate({0, rate_ * time().delta_time(), 0});
}

}  // namespace game

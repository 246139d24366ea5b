// Moves the reset marker to the checkpoint that was entered.
#include "game/level/RESET_LAST_POINT.hpp"

#include "platform/engine/core/object.hpp"

namespace game {

void RESET_LAST_POINT::on_trigger_enter(engine::Collider&) {
    Col_Enter = true;
    if (engine::Object* marker = find("CAR_RESET_POS")) {
        marker->transform().set_position(object().transform().position());
        marker->transform().set_rotation(object().transform().rotation());
    }
}

}  // namespace game

// Releases the ball's body on its first hit.
#include "game/props/Ball_Move.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace game {

void Ball_Move::on_collision_enter(const engine::Collision&) {
    if (auto* rb = object().get_component<engine::Rigidbody>()) rb->set_is_kinematic(false);
}

}  // namespace game

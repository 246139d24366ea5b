// Gravity back on at the first hit.
#include "game/props/Fall_When_Hit.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace game {

void Fall_When_Hit::on_collision_enter(const engine::Collision&) {
    if (auto* rb = object().get_component<engine::Rigidbody>()) rb->set_use_gravity(true);
}

}  // namespace game

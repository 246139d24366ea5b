// Switches the listed balls' bodies from kinematic to simulated.
#include "game/props/Ball_Move_Start.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace game {

void Ball_Move_Start::on_collision_enter(const engine::Collision&) {
    if (Ball.empty() || !Ball.front()) return;
    for (const auto& ball : Ball)
        if (ball)
            if (auto* rb = ball->get_component<engine::Rigidbody>()) rb->set_is_kinematic(false);
}

}  // namespace game

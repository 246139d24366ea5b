// Holding the player's car still under the failed screen.
#include "game/level/HoldCarWhileFailed.hpp"

#include "game/level/PlayArea.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

void HoldCarWhileFailed::update() {
    vehicle::VehicleController* car = play ? play->player_car() : nullptr;
    engine::Rigidbody* body = car ? car->body() : nullptr;
    // A body implies that play is set, so it needs no check of its own here.
    if (!body || !play->LVL_Failed_Can || !play->LVL_Failed_Can->active_self()) return;
    // A held body is left alone, so the speeds are cleared once, before it turns kinematic.
    // Nothing here releases it again.
    if (body->is_kinematic()) return;
    body->set_velocity({});
    body->set_angular_velocity({});
    body->set_is_kinematic(true);
}

}  // namespace game

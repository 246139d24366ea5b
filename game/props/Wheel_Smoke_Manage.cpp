// The smoke holder: class-wide instance, light poles fall when hit.
#include "game/props/Wheel_Smoke_Manage.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/collision.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace game {

Wheel_Smoke_Manage* Wheel_Smoke_Manage::instance = nullptr;

void Wheel_Smoke_Manage::start() {
    instance = this;
}

void Wheel_Smoke_Manage::on_collision_enter(const engine::Collision& collision) {
    if (!collision.game_object || collision.game_object->tag() != "Light_POLE") return;
    if (auto* rb = collision.game_object->get_component<engine::Rigidbody>()) rb->set_is_kinematic(false);
}

// A reference to a destroyed holder must not outlive it.
void Wheel_Smoke_Manage::on_destroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game

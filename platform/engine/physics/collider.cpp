// Collider registration with the scene's physics world.
#include "platform/engine/physics/collider.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace engine {

void Collider::set_is_trigger(bool on) {
    // Registering again forgets the collider's touching pairs, so an unchanged flag stops here;
    // otherwise contacts under way would be reported as new entries.
    if (trigger_ == on) return;
    trigger_ = on;
    shape_changed();
}

void Collider::set_material(PhysicMaterialPtr m) {
    material_ = std::move(m);
    shape_changed();
}

void Collider::set_center(Vec3 c) {
    center_ = c;
    shape_changed();
}

Rigidbody* Collider::attached_rigidbody() const {
    // A disabled body is passed over and the walk goes on up the parents.
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* rb = o->get_component<Rigidbody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

void Collider::on_enable() {
    PhysicsWorld::ensure(world()).add_collider(*this);
}

void Collider::on_disable() {
    if (auto* pw = PhysicsWorld::of(world())) pw->remove_collider(*this);
}

void Collider::shape_changed() {
    if (!is_active_and_enabled()) return;
    if (auto* pw = PhysicsWorld::of(world())) {
        // Removal comes first because add_collider ignores a collider that is still registered.
        // The add only queues it; the next sync builds the new shape.
        pw->remove_collider(*this);
        pw->add_collider(*this);
    }
}

}  // namespace engine

// Rigid body settings, mirrored into the Bullet body when it exists.
#include "platform/engine/physics/rigidbody.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/bullet_convert.hpp"
#include "platform/engine/physics/physics_world.hpp"

namespace engine {

// Keeps a body's settings in plain fields and copies them to the Bullet body while one exists.
// Mass, the kinematic switch and the centre of mass go through the physics world's refresh_body;
// drag, gravity and sleep go through apply_settings. Setters store their value first, so a change
// made with no body is not lost. Motion and pose queries read the Bullet body when there is one
// and otherwise fall back on the stored fields or the object's transform, while forces given
// without a body are dropped.
void Rigidbody::set_mass(float m) {
    // Zero, negative and NaN masses all fail the comparison and become 1e-4, which keeps 1 / mass_
    // in inverse_mass_at finite.
    mass_ = m > 1e-4f ? m : 1e-4f;
    if (auto* pw = PhysicsWorld::of(world()); pw && body_) pw->refresh_body(*this);
}

void Rigidbody::set_is_kinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    if (body_) {
        if (on) velocity_ = angular_velocity_ = {};
        if (auto* pw = PhysicsWorld::of(world())) pw->refresh_body(*this);
    }
}

void Rigidbody::set_use_gravity(bool on) {
    gravity_ = on;
    apply_settings();
}

void Rigidbody::set_drag(float d) {
    drag_ = d;
    apply_settings();
}

void Rigidbody::set_angular_drag(float d) {
    angular_drag_ = d;
    apply_settings();
}

void Rigidbody::set_center_of_mass(Vec3 c) {
    com_ = c;
    if (auto* pw = PhysicsWorld::of(world()); pw && body_) pw->refresh_body(*this);
}

void Rigidbody::set_sleep_allowed(bool on) {
    sleep_allowed_ = on;
    apply_settings();
}

Vec3 Rigidbody::world_center_of_mass() const {
    if (body_) return bt::from(body_->getCenterOfMassPosition());
    return object().transform().transform_point(com_);
}

void Rigidbody::apply_settings() {
    if (!body_) return;
    // Drag per second, as Bullet's damping is a fraction lost per second.
    body_->setDamping(drag_ < 0 ? 0 : (drag_ > 1 ? 1 : drag_),
                      angular_drag_ < 0 ? 0 : (angular_drag_ > 1 ? 1 : angular_drag_));
    if (auto* pw = PhysicsWorld::of(world())) body_->setGravity(gravity_ ? bt::to(pw->gravity()) : btVector3(0, 0, 0));
    // A kinematic body that stands still sleeps like any other (Bullet then works out no motion
    // for it and redoes none of its bounds); the physics wakes it when its object moves.
    if (!sleep_allowed_)
        body_->setActivationState(DISABLE_DEACTIVATION);
    else if (body_->getActivationState() == DISABLE_DEACTIVATION)
        body_->forceActivationState(ACTIVE_TAG);
}

Vec3 Rigidbody::velocity() const {
    return body_ ? bt::from(body_->getLinearVelocity()) : velocity_;
}

// A kinematic body takes only the stored copy; its Bullet velocity is left alone.
void Rigidbody::set_velocity(Vec3 v) {
    velocity_ = v;
    if (body_ && !kinematic_) {
        body_->setLinearVelocity(bt::to(v));
        body_->activate();
    }
}

Vec3 Rigidbody::angular_velocity() const {
    return body_ ? bt::from(body_->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 w) {
    angular_velocity_ = w;
    if (body_ && !kinematic_) {
        body_->setAngularVelocity(bt::to(w));
        body_->activate();
    }
}

Vec3 Rigidbody::point_velocity(Vec3 p) const {
    if (!body_) return velocity_ + cross(angular_velocity_, p - world_center_of_mass());
    // Despite Bullet's name for the call, it takes the offset from the centre of mass in world
    // axes, hence a subtraction and no rotation.
    return bt::from(body_->getVelocityInLocalPoint(bt::to(p) - body_->getCenterOfMassPosition()));
}

namespace {
float step_of(const World& w) {
    return w.time().fixed_delta_time();
}
}  // namespace

bool Rigidbody::is_sleeping() const {
    // A body that is merely ready to sleep still counts as awake, as does one not yet built.
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

Vec3 Rigidbody::direction_to_world(Vec3 local) const {
    if (!body_) return object().transform().rotation().rotate(local);
    return bt::from(body_->getWorldTransform().getBasis() * bt::to(local));
}

Vec3 Rigidbody::point_from_center_of_mass(Vec3 offset) const {
    if (!body_) return world_center_of_mass() + object().transform().rotation().rotate(offset);
    // Bullet places a body's origin at its centre of mass, so the offset needs no com_ added.
    return bt::from(body_->getWorldTransform() * bt::to(offset));
}

float Rigidbody::inverse_mass_at(Vec3 p, Vec3 n) const {
    if (kinematic_) return 0;
    // Without a body there is no inertia to ask, so only the linear part is given.
    if (!body_) return 1 / mass_;
    return static_cast<float>(body_->computeImpulseDenominator(bt::to(p), bt::to(n)));
}

namespace {
// Forces become impulses over one physics step, so they work from any step of the frame.
Vec3 impulse_of(Vec3 f, ForceMode mode, float step, float mass) {
    // With a step of 1/120 s and a mass of 1200, a Force of 6000 gives an impulse of 50, an
    // Acceleration of 10 gives 100 and a VelocityChange of 2 gives 2400.
    switch (mode) {
        case ForceMode::Force:
            return f * step;
        case ForceMode::Acceleration:
            return f * (step * mass);
        case ForceMode::Impulse:
            return f;
        case ForceMode::VelocityChange:
            return f * mass;
    }
    return f;
}
}  // namespace

void Rigidbody::add_force(Vec3 f, ForceMode mode) {
    if (!body_ || kinematic_) return;
    body_->applyCentralImpulse(bt::to(impulse_of(f, mode, step_of(world()), mass_)));
    body_->activate();
}

void Rigidbody::add_force_at_position(Vec3 f, Vec3 p, ForceMode mode) {
    if (!body_ || kinematic_) return;
    // The arm is measured from the centre of mass, so a push off centre also turns the body.
    body_->applyImpulse(bt::to(impulse_of(f, mode, step_of(world()), mass_)),
                        bt::to(p) - body_->getCenterOfMassPosition());
    body_->activate();
}

void Rigidbody::add_torque(Vec3 t, ForceMode mode) {
    if (!body_ || kinematic_) return;
    Vec3 impulse = t;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) impulse = t * step_of(world());
    body_->applyTorqueImpulse(bt::to(impulse));
    body_->activate();
}

void Rigidbody::wake_up() {
    // The forced form wakes kinematic bodies too, which a plain activate() passes over.
    if (body_) body_->activate(true);
}

void Rigidbody::on_enable() {
    PhysicsWorld::ensure(world()).add_body(*this);
}

void Rigidbody::on_disable() {
    // Uses of rather than ensure, so disabling never creates a physics object.
    if (auto* pw = PhysicsWorld::of(world())) pw->remove_body(*this);
}

}  // namespace engine

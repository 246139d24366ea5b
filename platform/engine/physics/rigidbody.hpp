#pragma once
// A simulated body: mass, velocity, forces and a kinematic switch. Its shape is made of the colliders
// on its object and its children (down to the next body). Deactivating the object removes it.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

class btRigidBody;

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    explicit Rigidbody(float mass) : mass_(mass) {}

    float mass() const { return mass_; }
    void set_mass(float m);
    bool is_kinematic() const { return kinematic_; }
    // A kinematic body follows its object's transform and pushes others; it is not simulated.
    void set_is_kinematic(bool on);
    bool use_gravity() const { return gravity_; }
    void set_use_gravity(bool on);
    float drag() const { return drag_; }
    void set_drag(float d);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float d);
    // Centre of mass in the object's local space.
    Vec3 center_of_mass() const { return com_; }
    void set_center_of_mass(Vec3 c);
    Vec3 world_center_of_mass() const;
    // Bodies that must never fall asleep (a driven car).
    void set_sleep_allowed(bool on);

    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    Vec3 angular_velocity() const;  // radians per second
    void set_angular_velocity(Vec3 w);
    Vec3 point_velocity(Vec3 world_point) const;

    // The physics world has built the body (its object is active and it has been synced).
    bool in_world() const { return body_ != nullptr; }
    // Resting bodies fall asleep and cost the step nothing until something wakes them.
    bool is_sleeping() const;
    // The pose as the simulation has it now. Inside a step (step listeners) it runs ahead of the
    // object's transform, which only follows at the end of the step.
    // A direction in the body's own axes, in world axes.
    Vec3 direction_to_world(Vec3 local) const;
    // A point given in the body's own axes about its centre of mass, in the world.
    Vec3 point_from_center_of_mass(Vec3 offset) const;
    // The body's inverse effective mass at a world point along a unit direction: the change of
    // velocity there, along it, that one newton-second of impulse there along it gives. Zero for
    // a kinematic body.
    float inverse_mass_at(Vec3 world_point, Vec3 direction) const;

    void add_force(Vec3 f, ForceMode mode = ForceMode::Force);
    void add_force_at_position(Vec3 f, Vec3 world_point, ForceMode mode = ForceMode::Force);
    void add_torque(Vec3 t, ForceMode mode = ForceMode::Force);
    void wake_up();

    void on_enable() override;
    void on_disable() override;

private:
    friend class PhysicsWorld;
    void apply_settings();
    float mass_ = 1;
    bool kinematic_ = false;
    bool gravity_ = true;
    bool sleep_allowed_ = true;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    Vec3 com_{};
    // Kept while the body is not in the world, so a re-enabled body resumes its motion.
    Vec3 velocity_{}, angular_velocity_{};
    // The physics world's Bullet body while the body is in the world.
    btRigidBody* body_ = nullptr;
};

}  // namespace engine

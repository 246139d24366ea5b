#pragma once
// One wheel's physics: a raycast suspension (spring, bump and rebound damping, travel), a spinning
// tyre with motor and brake torque, and slip curves for forward and sideways slip combined in a
// friction circle. The car drives it at the start of every physics step, through the engine's
// rigid-body interface.
//
// The wheel's object marks the top of the suspension; the wheel hangs up to `suspension_distance`
// below it. Its collider is a sensor: triggers see the wheel (goal pads count wheels by tag), solid
// things do not.

#include "platform/engine/physics/collider.hpp"
#include "platform/vehicle/slip_curve.hpp"
#include "platform/vehicle/wheel_hit.hpp"

namespace engine {
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace vehicle {

class WheelCollider : public engine::Collider {
public:
    float radius = 0.34f;
    // Tyre, rim and brake disc; sets how fast the wheel spins up.
    float mass = 22;
    // Spring in N/m; bump and rebound damping in N s/m.
    float spring = 38000;
    float damper = 2200;
    float rebound_damper = 3600;
    SlipCurve forward_friction;
    SlipCurve sideways_friction;
    // Ground grip multipliers, set each step by the wheel from the ground it is on.
    float forward_grip = 1, sideways_grip = 1;
    // Tyre forces act this far up from the contact patch towards the centre of mass (0 to 1).
    float force_height = 0.5f;

    // Inputs, written before each step.
    float motor_torque = 0;  // N m, positive drives forwards
    float brake_torque = 0;  // N m, always slows the wheel
    float steer_angle = 0;   // degrees, positive to the right
    // Anti-lock: the brake never asks more of the tyre than its peak grip, so the wheel keeps turning.
    bool anti_lock = false;
    // Traction control: the motor never asks more of the tyre than its peak grip either.
    bool traction_control = false;

    float suspension_distance() const { return suspension_distance_; }
    void set_suspension_distance(float d) { suspension_distance_ = d < 0.01f ? 0.01f : d; }

    bool is_grounded() const { return grounded_; }
    // False when the wheel is in the air.
    bool get_ground_hit(WheelHit& out) const;
    const WheelHit& last_hit() const { return hit_; }
    // Revolutions per minute, signed.
    float rpm() const;
    float angular_velocity() const { return omega_; }
    // How far the wheel hangs below its mount, metres.
    float extension() const { return extension_; }
    // Accumulated spin in degrees, for the wheel model.
    float spin_degrees() const { return spin_; }

    bool is_sensor() const override { return true; }
    // A ball round the wheel and its travel, for the triggers that count wheels.
    engine::ColliderShape shape(engine::Vec3 scale) const override {
        return engine::ColliderShape::sphere((radius + suspension_distance_ * 0.5f) * max_scale(scale));
    }

    // An impulse on the car at a world point.
    struct Push {
        engine::Vec3 impulse;
        engine::Vec3 at;
    };
    // The two halves of a physics step; the car runs every wheel's suspension first, so the tyres
    // know how many wheels share the load. Both only compute: the car applies every wheel's push
    // together, so no wheel sees the others' pushes of the same step (which would steer the car).
    // `mount_in_body` is the top of the suspension in the car's axes about its centre of mass.
    Push suspension_step(const engine::Rigidbody& car, engine::PhysicsWorld& physics, engine::Vec3 mount_in_body,
                         float dt);
    Push tyre_step(const engine::Rigidbody& car, engine::Vec3 gravity, int grounded_wheels, float dt);

private:
    float suspension_distance_ = 0.2f;
    bool grounded_ = false;
    WheelHit hit_;
    engine::Vec3 up_{0, 1, 0}, car_forward_{0, 0, 1};
    float omega_ = 0;
    float spin_ = 0;
    float extension_ = 0.2f;
    float compression_ = 0;
    bool had_contact_ = false;
};

}  // namespace vehicle

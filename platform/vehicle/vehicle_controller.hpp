#pragma once
// The car: engine, gearbox, steering, brakes, nitro, driving aids, damage, uprighting and sounds,
// over a rigid body and its wheels. Inputs come from the touch controls (or code) each frame, and
// from the player's other devices (keys, a pad) through the world's DriveSources: the car takes
// the strongest of them. The wheels are simulated at the start of every Bullet step.

#include <memory>
#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/core/routine.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/vehicle/behavior_preset.hpp"
#include "platform/vehicle/drive_sources.hpp"
#include "platform/vehicle/engine_model.hpp"
#include "platform/vehicle/gearbox.hpp"
#include "platform/vehicle/vehicle_sounds.hpp"

namespace engine {
class AudioSource;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace vehicle {

class VehicleWheel;

class VehicleController : public engine::Component, private engine::PhysicsWorld::StepListener {
public:
    VehicleController();
    ~VehicleController() override;

    // Scene content. Wheels in the order front left, front right, rear left, rear right; when
    // empty, the wheels among the car's children in that order. A wheel that is destroyed reads
    // as null here and the car drives on without it.
    std::vector<engine::Ref<VehicleWheel>> wheels;
    // The drawn body: it rolls and pitches a few degrees with the car's cornering, braking and
    // acceleration, so the weight transfer shows (drawn only; the physics does not see it). When
    // unset, the car's child named "Body_Model", if it has one.
    engine::Ref<engine::Object> body_model;
    float lean_per_g = 3.5f;  // degrees of roll and pitch per g
    float max_lean = 4.0f;    // degrees
    // The wheel whose sideways slip tells whether the car drifts; the fourth wheel when unset.
    engine::Ref<VehicleWheel> rear_right_wheel;
    EngineModel engine_model;
    Gearbox gearbox;
    VehicleSounds sounds;
    float max_speed = 200;           // km/h
    float brake_torque = 2600;       // per wheel at full brake, N m
    float drag_coefficient = 0.42f;  // air drag, N per (m/s)^2
    float downforce = 1.2f;          // N per (m/s)^2
    bool use_nitro = false;
    bool abs = true, tcs = false, esp = false;
    bool steering_helper = true;
    bool headlights_on = false, left_indicator = false, right_indicator = false;
    bool can_control = false;
    // Semi-automatic: forward gears still change by themselves, but reverse is only chosen by a
    // gear change; otherwise holding the brake at a standstill selects reverse.
    bool semi_automatic_gear = false;
    bool run_engine_at_awake = true;
    float upright_delay = 3;  // seconds on its side before the car rights itself
    float upright_timer = 0;
    bool repair_now = false;

    // Inputs from the touch panel or code; the keys and a pad add theirs through DriveSources.
    float throttle_input = 0, brake_input = 0, steer_input = 0, handbrake_input = 0;
    float boost_input = 1;  // 1 none, up to 2.5 full nitro

    // What the car drove on in the last physics step: the strongest of its own inputs and every
    // drive source (nitro 0 to 1), all zero while the player has no control.
    const DriveInput& applied() const { return applied_; }
    // The most road-wheel angle (degrees) on/off steering gets at a speed (km/h): what keeps the
    // front tyres near their grip peak in a steady turn.
    float digital_lock(float kmh) const;

    // State.
    float speed() const { return speed_; }  // km/h, never negative
    float forward_speed() const;            // km/h along the car's heading, signed
    bool drifting() const { return drifting_; }
    bool engine_running() const { return running_; }
    bool engine_starting() const { return starting_; }
    float engine_rpm() const { return rpm_; }
    int current_gear() const { return gear_; }
    bool changing_gear() const { return changing_; }
    float steer_angle() const { return steer_angle_; }
    bool boosting() const { return boosting_; }
    float nitro() const { return nitro_; }
    float damage() const { return damage_; }
    float turbo_boost() const { return turbo_; }
    Behavior behavior() const { return behavior_; }
    const BehaviorPreset& preset() const { return preset_; }
    // The car's body, or null once it is gone.
    engine::Rigidbody* body() const { return body_; }
    // The drawn body's lean now, degrees: roll (towards the right positive) and pitch (nose down
    // positive).
    float body_roll() const { return roll_; }
    float body_pitch() const { return pitch_; }
    // Every wheel the car still has is on the ground.
    bool all_wheels_grounded() const;

    // A start takes about a second; stopping is immediate.
    void start_engine();
    void kill_engine();
    void start_stop_engine();
    // Changes to a gear (-1 reverse, 0 first) after the gearbox's shift delay.
    void change_gear(int gear);
    void apply_behavior(Behavior b);

    // The car's sound sources (children of the car), for tests and the hooks.
    std::vector<engine::AudioSource*> sound_sources() const;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;
    void fixed_update() override;
    void update() override;
    void on_collision_enter(const engine::Collision& collision) override;

    // At the start of every Bullet step: the wheels.
    void before_bullet_step(float dt) override;

private:
    engine::Routine engine_start_routine();
    engine::Routine gear_routine(int gear);
    engine::AudioSource* make_source(const engine::ClipPtr& clip, bool loop);
    bool sound_allowed();
    void drive_step(float dt);
    void assist_step(float dt);
    void measure_wheelbase();
    void update_sounds(float dt);
    void upright(float dt);
    void lean_body(float dt);
    void air_step(engine::Rigidbody& body, float dt);
    // A thin post or wall hit from the side cannot throw the car up or roll it over: the last
    // step's contacts may lift and tilt it only as far as the hit's size allows.
    void soften_impact(engine::Rigidbody& body, engine::Vec3 gravity, float dt);

    engine::Ref<engine::Rigidbody> body_;
    DriveInput applied_;
    // Front to rear axle, metres, from the wheels; for the digital lock.
    float wheelbase_ = 2.6f;
    bool wheelbase_known_ = false;
    float nitro_push_ = 0;  // m/s^2 along the heading while boosting
    // The body's motion as the last physics step began, and the hit being softened.
    engine::Vec3 step_velocity_{}, step_spin_{};
    bool has_step_motion_ = false;
    float impact_window_ = 0, impact_size_ = 0;
    double moving_hit_at_ = -1e9;  // game time of the last hit on something that moves
    engine::PhysicsWorld* listening_to_ = nullptr;
    BehaviorPreset preset_;
    Behavior behavior_ = Behavior::Simulator;
    bool behavior_applied_ = false;
    float speed_ = 0;
    bool drifting_ = false;
    bool running_ = false, starting_ = false;
    float rpm_ = 0;
    int gear_ = 0;
    bool changing_ = false;
    engine::RoutineHandle gear_change_;
    engine::RoutineHandle engine_start_;
    float steer_angle_ = 0;
    bool boosting_ = false;
    float nitro_ = 1;
    float damage_ = 0;
    float turbo_ = 0;
    float drive_ = 0;
    // The drawn body's lean and what it is worked out from.
    float roll_ = 0, pitch_ = 0;
    engine::Vec3 last_velocity_{};
    bool has_last_velocity_ = false, body_model_rest_known_ = false;
    engine::Quat body_model_rest_{};
    engine::Ref<engine::AudioSource> engine_on_, engine_off_, idle_, start_sound_;
    engine::Ref<engine::AudioSource> reversing_, gear_sound_, turbo_sound_, blow_off_;
    engine::Ref<engine::AudioSource> nitro_sound_, crash_;
};

}  // namespace vehicle

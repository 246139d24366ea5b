// Engine, gearbox, steering, brakes, aids, damage, uprighting and sounds of a car.
#include "platform/vehicle/vehicle_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/collision.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_hooks.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {

using engine::Vec3;

namespace {
constexpr float kMsToKmh = 3.6f;
constexpr float kDriftSlip = 0.25f;
// Below this speed with no pedal pressed the brakes hold the car, so it does not roll away.
constexpr float kHoldSpeedKmh = 4.0f;
// Below this speed the anti-lock brake lets the wheels lock, so the car comes to rest.
constexpr float kAntiLockSpeedKmh = 6.0f;
// The engine drags the wheels below this much throttle, fully when it is closed.
constexpr float kClosedThrottle = 0.1f;
constexpr float kHoldTorque = 800;
constexpr float kCrashSpeed = 3.0f;  // m/s of impact before a crash counts
constexpr float kG = 9.81f;
// Per-second rate the drawn body's lean follows the car's acceleration.
constexpr float kLeanRate = 6.0f;
// In the air: per-second rate the pitch and roll spin settle on levelling, and how fast (rad/s
// per unit of tilt) they level. Both are weak, about what a driver's throttle and brake do to a car
// in the air: over a jump's second of flight the car keeps most of the pitch and roll it left the
// ramp with, so a jump taken badly lands badly, while a car thrown into a long fall still comes
// down on its wheels.
constexpr float kAirControl = 0.5f;
constexpr float kAirLevelRate = 0.5f;
// Hits on fixed scenery: a change of the body's sideways speed in one step (m/s) that counts as
// a hit, how long (s) the body is held to it afterwards, and what the hit may do: lift the body
// by this share of its size (m/s per m/s) and roll or pitch it by this much (rad/s per m/s).
constexpr float kImpactChange = 1.0f;
constexpr float kImpactWindow = 0.4f;
constexpr float kImpactLift = 0.05f;
constexpr float kImpactTilt = 0.06f;
// The boost input at full nitro, and the push full nitro gives the car on top of its engine, m/s^2.
constexpr float kFullBoost = 2.5f;
constexpr float kNitroPush = 2.5f;
// The player's steer (0 to 1) by which the drift preset's own counter-steer has gone.
constexpr float kCounterSteerFade = 0.15f;
// The sideways grip, in g, the digital lock's kinematic part is worked out for, and the share of
// the front tyres' peak slip angle it adds on top.
constexpr float kDigitalGripG = 0.9f;
constexpr float kDigitalPeakShare = 0.65f;
// Body slip, degrees, past which the car counts as sliding for the drift preset's power oversteer.
constexpr float kPowerSlideDeg = 10.0f;
// The most sideways grip, in g, the simulator's yaw stabiliser lets the steering ask of the tyres.
constexpr float kStabiliserGripG = 1.0f;

}  // namespace

VehicleController::VehicleController() {
    list_by_type<VehicleController>();
}

VehicleController::~VehicleController() {
    if (listening_to_ && engine::PhysicsWorld::of(world()) == listening_to_) listening_to_->remove_step_listener(this);
}

float VehicleController::forward_speed() const {
    if (!body_) return 0;
    return engine::dot(body_->velocity(), object().transform().forward()) * kMsToKmh;
}

bool VehicleController::all_wheels_grounded() const {
    bool any = false;
    for (VehicleWheel* w : wheels) {
        if (!w) continue;
        if (!w->has_collider() || !w->collider().is_grounded()) return false;
        any = true;
    }
    return any;
}

engine::AudioSource* VehicleController::make_source(const engine::ClipPtr& clip, bool loop) {
    engine::Object* holder = object().find_child("Car Sounds");
    if (!holder) holder = &world().create_object("Car Sounds", &object());
    return &holder->add_component<engine::AudioSource>(clip, loop ? 0.0f : 1.0f, loop);
}

std::vector<engine::AudioSource*> VehicleController::sound_sources() const {
    std::vector<engine::AudioSource*> out = {engine_on_,  engine_off_,  idle_,     start_sound_, reversing_,
                                             gear_sound_, turbo_sound_, blow_off_, nitro_sound_, crash_};
    for (VehicleWheel* w : wheels)
        if (w && w->skid_source()) out.push_back(w->skid_source());
    std::erase(out, nullptr);
    return out;
}

bool VehicleController::sound_allowed() {
    return hooks(world()).car_sound_allowed(*this);
}

void VehicleController::awake() {
    body_ = object().get_component<engine::Rigidbody>();
    if (!body_) body_ = &object().add_component<engine::Rigidbody>(1300.0f);
    body_->set_sleep_allowed(false);
    if (wheels.empty()) {
        std::vector<VehicleWheel*> found;
        object().get_components_in_children(found);
        wheels.assign(found.begin(), found.end());
    }
    if (!rear_right_wheel && wheels.size() >= 4) rear_right_wheel = wheels[3];
    engine_on_ = make_source(sounds.engine_on, true);
    engine_off_ = make_source(sounds.engine_off, true);
    idle_ = make_source(sounds.idle, true);
    start_sound_ = make_source(sounds.engine_start, false);
    reversing_ = make_source(sounds.reversing, true);
    gear_sound_ = make_source(sounds.gear_shift, false);
    turbo_sound_ = make_source(sounds.turbo, true);
    blow_off_ = make_source(sounds.blow_off, false);
    nitro_sound_ = make_source(sounds.nitro, true);
    crash_ = make_source(sounds.crash, false);
    if (run_engine_at_awake) {
        running_ = true;
        rpm_ = engine_model.idle_rpm;
    }
    apply_behavior(world().service<VehicleSettings>().behavior);
}

void VehicleController::on_enable() {
    listening_to_ = &engine::PhysicsWorld::ensure(world());
    listening_to_->add_step_listener(this);
}

void VehicleController::on_disable() {
    if (listening_to_ && engine::PhysicsWorld::of(world()) == listening_to_) listening_to_->remove_step_listener(this);
    listening_to_ = nullptr;
}

void VehicleController::start() {
    hooks(world()).car_started(*this);
}

void VehicleController::apply_behavior(Behavior b) {
    behavior_ = b;
    behavior_applied_ = true;
    preset_ = BehaviorPreset::of(b);
    if (body_) body_->set_angular_drag(preset_.angular_drag);
    for (VehicleWheel* w : wheels) {
        if (!w || !w->has_collider()) continue;
        WheelCollider& c = w->collider();
        const bool rear = !w->can_steer;
        c.forward_friction = preset_.forward;
        c.sideways_friction = rear ? preset_.rear_sideways : preset_.front_sideways;
        c.force_height = preset_.force_height;
    }
}

void VehicleController::start_engine() {
    if (running_ || starting_) return;
    stop_routine(engine_start_);
    engine_start_ = start_routine(engine_start_routine());
}

void VehicleController::kill_engine() {
    stop_routine(engine_start_);
    running_ = false;
    starting_ = false;
}

void VehicleController::start_stop_engine() {
    if (running_)
        kill_engine();
    else
        start_engine();
}

engine::Routine VehicleController::engine_start_routine() {
    if (sound_allowed()) {
        starting_ = true;
        if (start_sound_) start_sound_->play();
    }
    co_await engine::wait_seconds(1.0f);
    starting_ = false;
    running_ = true;
}

void VehicleController::change_gear(int gear) {
    gear = std::clamp(gear, -1, gearbox.top_gear());
    stop_routine(gear_change_);
    gear_change_ = start_routine(gear_routine(gear));
}

engine::Routine VehicleController::gear_routine(int gear) {
    changing_ = true;
    if (sound_allowed() && gear_sound_) gear_sound_->play();
    co_await engine::wait_seconds(gearbox.shift_delay);
    gear_ = gear;
    changing_ = false;
}

void VehicleController::fixed_update() {
    if (!body_) return;
    const float dt = time().fixed_delta_time();
    const Behavior wanted = world().service<VehicleSettings>().behavior;
    if (!behavior_applied_ || behavior_ != wanted) apply_behavior(wanted);
    speed_ = body_->velocity().length() * kMsToKmh;
    if (!wheelbase_known_) measure_wheelbase();
    drive_step(dt);
    if (steering_helper) assist_step(dt);
    // Drifting: the rear-right tyre slides past the threshold.
    WheelHit hit;
    drifting_ = rear_right_wheel && rear_right_wheel->has_collider() &&
                rear_right_wheel->collider().get_ground_hit(hit) && std::fabs(hit.sideways_slip) > kDriftSlip;
    hooks(world()).drift_updated(*this);
}

void VehicleController::drive_step(float dt) {
    // The car's own inputs (touch or code) and the player's other devices: the strongest counts.
    DriveInput own;
    own.throttle = std::clamp(throttle_input, 0.0f, 1.0f);
    own.brake = std::clamp(brake_input, 0.0f, 1.0f);
    own.steer = std::clamp(steer_input, -1.0f, 1.0f);
    own.handbrake = std::clamp(handbrake_input, 0.0f, 1.0f);
    own.nitro = std::clamp((boost_input - 1.0f) / (kFullBoost - 1.0f), 0.0f, 1.0f);
    DriveInput in = can_control ? vehicle::strongest(own, world().service<DriveSources>().strongest()) : DriveInput{};
    // Nitro opens the throttle fully, on a car that has it.
    if (use_nitro && in.nitro > 0.5f) in.throttle = 1;
    applied_ = in;
    const float throttle = in.throttle;
    const float brake = in.brake;
    const float steer = std::clamp(in.steer, -1.0f, 1.0f);
    const float handbrake = in.handbrake;
    const float boost = 1.0f + in.nitro * (kFullBoost - 1.0f);
    const float vf = forward_speed();

    if (!semi_automatic_gear && !changing_) {
        if (gear_ >= 0 && vf < 2 && brake > 0.5f && throttle < 0.1f)
            change_gear(-1);
        else if (gear_ < 0 && vf > -2 && throttle > 0.5f && brake < 0.1f)
            change_gear(0);
    }
    // Without the semi-automatic flag, reverse is driven with the brake pedal and braked with the throttle.
    const bool swap = gear_ < 0 && !semi_automatic_gear;
    float drive = swap ? brake : throttle;
    float braking = swap ? throttle : brake;

    // Nitro.
    const bool was_boosting = boosting_;
    boosting_ = use_nitro && nitro_ > 0 && boost > 1.5f && drive > 0.5f && running_;
    // Nitro's boost drives the wheels harder and, since a spinning tyre cannot pass that on, also
    // pushes the car along its heading: the boost's share of a fixed extra acceleration.
    nitro_push_ = boosting_ ? (boost - 1.0f) / (kFullBoost - 1.0f) * kNitroPush : 0.0f;
    nitro_ = std::clamp(nitro_ + (boosting_ ? -0.25f : 0.05f) * dt, 0.0f, 1.0f);
    if (boosting_ != was_boosting && sound_allowed() && nitro_sound_) {
        if (boosting_) {
            nitro_sound_->set_volume(1);
            nitro_sound_->play();
        } else {
            nitro_sound_->stop();
            if (blow_off_) blow_off_->play();
        }
    }

    // Revs from the driven wheels, with a slipping clutch below the launch revs.
    float omega = 0;
    int driven = 0;
    for (VehicleWheel* w : wheels)
        if (w && w->can_power && w->has_collider()) {
            omega += w->collider().angular_velocity();
            ++driven;
        }
    if (driven) omega /= static_cast<float>(driven);
    const float ratio = gearbox.ratio(gear_);
    float target_rpm = 0;
    const float from_wheels = std::fabs(omega * ratio) * 60.0f / (2 * engine::kPi);
    if (running_) {
        float clutch = engine_model.idle_rpm + drive * (engine_model.launch_rpm - engine_model.idle_rpm);
        target_rpm = std::max(from_wheels, from_wheels < engine_model.launch_rpm ? clutch : engine_model.idle_rpm);
    }
    rpm_ = engine::move_towards(rpm_, std::min(target_rpm, engine_model.max_rpm), 12000 * dt);
    drive_ = drive;

    // Automatic changes among the forward gears, on the revs the road speed gives (wheelspin
    // would otherwise make the box hunt).
    float wheel_radius = 0.34f;
    for (VehicleWheel* w : wheels)
        if (w && w->has_collider()) {
            wheel_radius = w->collider().radius;
            break;
        }
    const float road_rpm = std::fabs(vf / kMsToKmh / wheel_radius * ratio) * 60.0f / (2 * engine::kPi);
    if (running_ && !changing_ && gear_ >= 0) {
        if (road_rpm > gearbox.shift_up_rpm && gear_ < gearbox.top_gear())
            change_gear(gear_ + 1);
        else if (road_rpm < gearbox.shift_down_rpm && gear_ > 0)
            change_gear(gear_ - 1);
    }

    float wheel_torque = 0;
    if (running_ && !changing_ && driven) {
        float top = max_speed * (boosting_ ? 1.15f : 1.0f);
        float limiter = std::clamp((top - speed_) / 6.0f, 0.0f, 1.0f);
        // The limiter acts on the wheels' own revs, so a spinning tyre cannot run away.
        const float revs = std::max(rpm_, from_wheels);
        // The pedal opens the throttle progressively: most of the torque comes in the first half of
        // its travel, as a road car's does.
        const float opening = drive * (2 - drive);
        float t = engine_model.torque_at(revs) * opening * (boosting_ ? boost : 1.0f) * limiter;
        // Off the throttle the engine drags the wheels, until the clutch opens near idle; on the
        // brake pedal the clutch opens too, so the brakes (and the anti-lock) have the wheels.
        const float engaged = std::clamp((from_wheels - engine_model.idle_rpm) / 500.0f, 0.0f, 1.0f);
        const float closed = std::clamp(1 - drive / kClosedThrottle, 0.0f, 1.0f);
        t -= engine_model.braking_torque_at(from_wheels) * closed * (1 - braking) * engaged;
        wheel_torque = t * ratio * gearbox.efficiency / static_cast<float>(driven);
    }
    // With no pedal pressed a slow car is held by its brakes, whatever way it creeps (a car set
    // down on its springs arrives moving).
    const bool hold = drive < 0.05f && braking < 0.05f && std::fabs(vf) < kHoldSpeedKmh;

    // Steering: less lock at speed, and in the drift preset the front follows the slide.
    float speed_share = std::clamp(speed_ / 200.0f, 0.0f, 1.0f);
    float lock = preset_.max_steer_angle * engine::lerp(1.0f, preset_.high_speed_steer, speed_share);
    // The body's slip angle: how far the travel points right of the heading, degrees.
    float slide = 0;
    if (speed_ > 10 && gear_ >= 0) {
        Vec3 local = object().transform().rotation().inverse().rotate(body_->velocity());
        slide = std::atan2(local.x, std::max(std::fabs(local.z), 0.1f)) * engine::kRadToDeg;
    }
    // On/off steering asks for no more than the front tyres' peak past the way the car travels:
    // into a slide the key may follow the slide, against it only the digital lock.
    if (in.digital_steer && steer != 0) {
        const float with_slide = std::max(steer > 0 ? slide : -slide, 0.0f);
        lock = std::min(lock, with_slide + digital_lock(speed_));
    }
    float target = steer * lock;
    // The drift preset's own counter-steer helps a slide the player leaves alone, and fades out
    // as soon as the player steers (gone by a small steer), so the player's own counter-steer is
    // never fought.
    if (preset_.counter_steer > 0) {
        const float hands_off = std::clamp(1.0f - std::fabs(steer) / kCounterSteerFade, 0.0f, 1.0f);
        target += preset_.counter_steer * slide * hands_off;
    }
    target = std::clamp(target, -preset_.max_steer_angle, preset_.max_steer_angle);
    steer_angle_ = engine::move_towards(steer_angle_, target, preset_.steer_speed * dt);

    // Power on lock loosens the rear in the drift preset, so the throttle can start a slide: a
    // floored pedal on more than half lock at town speeds (not on a fast lane change); once the
    // car slides, any real throttle keeps the rear loose, so the slide can be held on the pedal.
    float power_loosening = 0;
    if (preset_.power_oversteer > 0 && gear_ >= 0) {
        const bool sliding = std::fabs(slide) > kPowerSlideDeg;
        const float pedal =
            sliding ? std::clamp((drive - 0.2f) / 0.4f, 0.0f, 1.0f) : std::clamp((drive - 0.8f) / 0.2f, 0.0f, 1.0f);
        const float lock_share = sliding ? 1.0f : std::clamp((std::fabs(steer) - 0.3f) / 0.4f, 0.0f, 1.0f);
        const float top = sliding ? 120.0f : 80.0f;
        const float window = std::clamp((speed_ - 15) / 15, 0.0f, 1.0f) * std::clamp((top - speed_) / 20, 0.0f, 1.0f);
        power_loosening = preset_.power_oversteer * pedal * lock_share * window;
    }
    for (VehicleWheel* w : wheels) {
        if (!w || !w->has_collider()) continue;
        WheelCollider& c = w->collider();
        c.steer_angle = w->can_steer ? steer_angle_ * w->steering_multiplier : 0.0f;
        float torque = w->can_power ? wheel_torque : 0.0f;
        c.traction_control = tcs;
        if (!w->can_steer) c.sideways_friction.stiffness = preset_.rear_sideways.stiffness * (1 - power_loosening);
        c.motor_torque = torque;
        float b = braking * brake_torque * (w->can_steer ? 1.15f : 0.85f);
        // The handbrake bypasses the anti-lock: it is there to lock the wheels.
        const bool handbraked = w->can_handbrake && handbrake > 0.05f;
        c.anti_lock = abs && speed_ > kAntiLockSpeedKmh && !handbraked;
        if (w->can_handbrake) b += handbrake * preset_.handbrake_torque;
        if (hold) b += kHoldTorque;
        c.brake_torque = b;
    }
}

void VehicleController::measure_wheelbase() {
    float front = 0, rear = 0;
    int fronts = 0, rears = 0;
    for (VehicleWheel* w : wheels) {
        if (!w) continue;
        const float z = object().transform().inverse_transform_point(w->object().transform().position()).z;
        (w->can_steer ? front : rear) += z;
        ++(w->can_steer ? fronts : rears);
    }
    if (!fronts || !rears) return;
    wheelbase_ = std::max(std::fabs(front / static_cast<float>(fronts) - rear / static_cast<float>(rears)), 1.0f);
    wheelbase_known_ = true;
}

float VehicleController::digital_lock(float kmh) const {
    const float v = std::max(kmh / kMsToKmh, 1.0f);
    // The angle that turns the car on the circle the grip allows at this speed, plus most of
    // the front tyre's slip angle at its peak.
    const float kinematic = std::atan(wheelbase_ * kDigitalGripG * kG / (v * v)) * engine::kRadToDeg;
    const float peak = preset_.front_sideways.extremum_slip * engine::kRadToDeg * kDigitalPeakShare;
    return std::min(preset_.max_steer_angle, kinematic + peak);
}

void VehicleController::assist_step(float dt) {
    for (VehicleWheel* w : wheels) {
        if (!w) continue;
        bool grounded = w->has_collider() && w->collider().is_grounded();
        hooks(world()).wheel_contact(*this, grounded);
        if (!grounded) return;
    }
    Vec3 v = body_->velocity();
    Vec3 fwd = object().transform().forward();
    Vec3 up = object().transform().up();
    Vec3 flat = v - up * engine::dot(v, up);
    float len = flat.length();
    if (len > 2.0f) {
        // Turn the velocity a little towards the heading.
        float dir = engine::dot(flat, fwd) >= 0 ? 1.0f : -1.0f;
        Vec3 wanted = fwd * (dir * len);
        float k = std::clamp(preset_.steering_helper * dt, 0.0f, 1.0f);
        body_->set_velocity(v + (wanted - flat) * k);
    }
    Vec3 w = body_->angular_velocity();
    float yaw = engine::dot(w, up);
    if (preset_.yaw_stabiliser > 0) {
        // The yaw rate the front wheels' angle asks for at this speed, no more than the tyres'
        // grip can turn the car at; the car is eased towards it continuously.
        const float vf = engine::dot(v, fwd);
        const float cap = kStabiliserGripG * kG / std::max(std::fabs(vf), 1.0f);
        const float wanted = std::clamp(vf * std::tan(steer_angle_ * engine::kDegToRad) / wheelbase_, -cap, cap);
        const float rate = preset_.yaw_stabiliser + (esp ? 1.5f : 0.0f);
        const float ease = 1.0f - std::exp(-rate * dt);
        if (len > 2.0f) body_->set_angular_velocity(w - up * ((yaw - wanted) * ease));
        return;
    }
    float k = std::clamp((preset_.traction_helper + (esp ? 0.5f : 0.0f)) * dt, 0.0f, 1.0f);
    if (std::fabs(yaw) > 0.5f) body_->set_angular_velocity(w - up * (yaw * k));
}

void VehicleController::soften_impact(engine::Rigidbody& body, Vec3 gravity, float dt) {
    if (!has_step_motion_) return;
    // What the last step's contacts did to the body (the wheels are not contacts: their pushes
    // went in before the step): a side hit shows as a sudden sideways change.
    Vec3 v = body.velocity();
    Vec3 w = body.angular_velocity();
    const Vec3 dv = v - step_velocity_ - gravity * dt;
    const float sideways = std::sqrt(dv.x * dv.x + dv.z * dv.z);
    impact_window_ = std::max(0.0f, impact_window_ - dt);
    if (sideways > kImpactChange) {
        impact_window_ = kImpactWindow;
        impact_size_ = std::max(impact_size_, sideways);
    }
    if (impact_window_ <= 0) impact_size_ = 0;
    // A moving obstacle may knock the car about as it likes; only the fixed scenery is held to
    // what its hit allows.
    if (impact_window_ <= 0 || time().time() - moving_hit_at_ < kImpactWindow) return;
    // The scenery may stop the car falling, and lift it by a small share of the hit, no more.
    const float most_up = std::max(-step_velocity_.y, 0.0f) + kImpactLift * impact_size_;
    if (dv.y > most_up) v.y -= dv.y - most_up;
    // And roll or pitch it by what the hit's size allows.
    const Vec3 up{0, 1, 0};
    const Vec3 dw = w - step_spin_;
    const Vec3 tilt = dw - up * engine::dot(dw, up);
    const float most_tilt = kImpactTilt * impact_size_;
    if (tilt.length() > most_tilt) w -= tilt * (1 - most_tilt / tilt.length());
    body.set_velocity(v);
    body.set_angular_velocity(w);
}

namespace {

// A short list for one step: on the stack for a car of up to eight wheels, so a step allocates
// nothing, on the heap for one with more.
template <typename T>
class StepList {
public:
    explicit StepList(std::size_t n) : data_(n > kOnStack ? (heap_.resize(n), heap_.data()) : stack_.data()) {}
    T& operator[](std::size_t i) { return data_[i]; }

private:
    static constexpr std::size_t kOnStack = 16;
    std::array<T, kOnStack> stack_{};
    std::vector<T> heap_;
    T* data_;
};

}  // namespace

void VehicleController::before_bullet_step(float dt) {
    engine::Rigidbody* body = body_;
    auto* physics = engine::PhysicsWorld::of(world());
    if (!body || !body->in_world() || !physics || body->is_kinematic()) {
        has_step_motion_ = false;
        return;
    }
    soften_impact(*body, physics->gravity(), dt);
    int grounded = 0;
    // Every wheel's two pushes, kept until all are worked out, and its mount.
    StepList<WheelCollider::Push> pushes(wheels.size() * 2);
    StepList<Vec3> mounts(wheels.size());
    std::size_t push_count = 0;
    // The wheels' rays share one look through the physics for the box round them all: each ray
    // starts at its mount and reaches no further than its travel and radius from it.
    constexpr float kFar = 1e30f, kAreaMargin = 0.1f;
    Vec3 area_min{kFar, kFar, kFar}, area_max{-kFar, -kFar, -kFar};
    std::size_t mount_count = 0;
    for (VehicleWheel* w : wheels) {
        if (!w || !w->has_collider()) continue;
        // The mount in the body's frame (its origin is the centre of mass).
        Vec3 local = object().transform().inverse_transform_point(w->object().transform().position());
        const Vec3 mount = mounts[mount_count++] = local - body->center_of_mass();
        const Vec3 at = body->point_from_center_of_mass(mount);
        const float far = w->collider().suspension_distance() + w->collider().radius + kAreaMargin;
        area_min = {std::min(area_min.x, at.x - far), std::min(area_min.y, at.y - far),
                    std::min(area_min.z, at.z - far)};
        area_max = {std::max(area_max.x, at.x + far), std::max(area_max.y, at.y + far),
                    std::max(area_max.z, at.z + far)};
    }
    if (mount_count > 0) physics->open_ray_area(area_min, area_max);
    mount_count = 0;
    for (VehicleWheel* w : wheels) {
        if (!w || !w->has_collider()) continue;
        const Vec3 mount = mounts[mount_count++];
        pushes[push_count++] = w->collider().suspension_step(*body, *physics, mount, dt);
        if (w->collider().is_grounded()) ++grounded;
    }
    if (mount_count > 0) physics->close_ray_area();
    for (VehicleWheel* w : wheels)
        if (w && w->has_collider())
            pushes[push_count++] = w->collider().tyre_step(*body, physics->gravity(), grounded, dt);
    for (std::size_t i = 0; i < push_count; ++i)
        body->add_force_at_position(pushes[i].impulse, pushes[i].at, engine::ForceMode::Impulse);
    if (grounded > 0 && nitro_push_ > 0)
        body->add_force(body->direction_to_world({0, 0, 1}) * (nitro_push_ * dt), engine::ForceMode::VelocityChange);
    if (grounded == 0) air_step(*body, dt);
    // Air drag and downforce.
    const Vec3 v = body->velocity();
    const float speed = v.length();
    if (speed > 0.1f) {
        body->add_force(-v * (drag_coefficient * speed * dt), engine::ForceMode::Impulse);
        if (grounded)
            body->add_force(body->direction_to_world({0, -1, 0}) * (downforce * speed * speed * dt),
                            engine::ForceMode::Impulse);
    }
    step_velocity_ = body->velocity();
    step_spin_ = body->angular_velocity();
    has_step_motion_ = true;
}

void VehicleController::air_step(engine::Rigidbody& body, float dt) {
    // In the air the car levels itself a little, as a driver does with the throttle and the brake:
    // its pitch and roll swing slowly towards level and their spin dies away, its yaw is left alone.
    // Nothing else acts on it: the flight is a free fall, and the landing is the springs', the
    // dampers' and the bump stops' to take (a jump's landing slope is what keeps that soft).
    const Vec3 up{0, 1, 0};
    const Vec3 car_up = body.direction_to_world({0, 1, 0});
    Vec3 w = body.angular_velocity();
    const Vec3 yaw = up * engine::dot(w, up);
    const Vec3 tilt = w - yaw;
    const Vec3 wanted = engine::cross(car_up, up) * kAirLevelRate;
    const float k = 1.0f - std::exp(-kAirControl * dt);
    body.set_angular_velocity(yaw + tilt + (wanted - tilt) * k);
}

void VehicleController::update() {
    hooks(world()).frame_started(*this);
    if (!body_) return;
    const float dt = time().delta_time();
    if (repair_now) {
        repair_now = false;
        damage_ = 0;
    }
    upright(dt);
    lean_body(dt);
    update_sounds(dt);
}

void VehicleController::lean_body(float dt) {
    if (!body_model) {
        // A body made after the car is found once it is there.
        body_model = object().find_child("Body_Model");
        if (engine::Object* m = body_model) body_model_rest_ = m->transform().local_rotation();
    } else if (!body_model_rest_known_) {
        body_model_rest_ = body_model->transform().local_rotation();
    }
    body_model_rest_known_ = static_cast<bool>(body_model);
    const Vec3 v = body_->velocity();
    if (!has_last_velocity_ || dt <= 0) {
        last_velocity_ = v;
        has_last_velocity_ = true;
        return;
    }
    // The car's acceleration in its own axes, in g: sideways it rolls the body to the outside,
    // along it pitches the nose down under braking and up under power.
    const Vec3 a = object().transform().rotation().inverse().rotate((v - last_velocity_) / dt) / kG;
    last_velocity_ = v;
    const bool grounded = all_wheels_grounded();
    const float roll = grounded ? std::clamp(-a.x * lean_per_g, -max_lean, max_lean) : 0.0f;
    const float pitch = grounded ? std::clamp(-a.z * lean_per_g, -max_lean, max_lean) : 0.0f;
    const float k = 1.0f - std::exp(-kLeanRate * dt);
    roll_ += (roll - roll_) * k;
    pitch_ += (pitch - pitch_) * k;
    if (engine::Object* m = body_model)
        m->transform().set_local_rotation(body_model_rest_ * engine::Quat::euler(pitch_, 0, -roll_));
}

void VehicleController::upright(float dt) {
    engine::Transform& t = object().transform();
    if (t.up().y < 0.3f && speed_ < 5) {
        upright_timer += dt;
        if (upright_timer >= upright_delay) {
            upright_timer = 0;
            Vec3 f = t.forward();
            float heading = std::atan2(f.x, f.z) * engine::kRadToDeg;
            t.set_rotation(engine::Quat::euler(0, heading, 0));
            t.set_position(t.position() + Vec3{0, 1, 0});
            body_->set_velocity({});
            body_->set_angular_velocity({});
        }
    } else {
        upright_timer = 0;
    }
}

void VehicleController::update_sounds(float dt) {
    const bool allowed = sound_allowed();
    const float rev = std::clamp(rpm_ / engine_model.max_rpm, 0.0f, 1.0f);
    // A source whose object was destroyed is passed over.
    auto volume = [](engine::AudioSource* s, float v) {
        if (s) s->set_volume(v);
    };
    engine::AudioSource* loops[3] = {engine_on_, engine_off_, idle_};
    if (running_) {
        if (allowed)
            for (auto* s : loops)
                if (s && !s->is_playing()) s->play();
        volume(engine_on_, drive_ * (0.3f + 0.7f * rev));
        volume(engine_off_, (1 - drive_) * rev * 0.6f);
        volume(idle_, std::clamp(1.0f - rev * 2.5f, 0.0f, 1.0f) * 0.6f);
        // The note follows the revs: each loop plays faster, and higher, above the revs it was made at.
        const float on_pitch = rpm_ / std::max(sounds.engine_note_rpm, 1.0f);
        const float idle_pitch = rpm_ / std::max(sounds.idle_note_rpm, 1.0f);
        for (auto* s : {engine_on_.get(), engine_off_.get()})
            if (s) s->set_pitch(on_pitch);
        for (auto* s : {idle_.get(), reversing_.get()})
            if (s) s->set_pitch(idle_pitch);
    } else {
        for (auto* s : loops) {
            if (!s) continue;
            s->set_volume(0);
            if (s->is_playing()) s->stop();
        }
    }
    if (engine::AudioSource* r = reversing_) {
        if (gear_ < 0) {
            if (allowed) {
                if (!r->is_playing()) r->play();
                r->set_volume(std::clamp(speed_ / 30.0f, 0.0f, 1.0f));
            }
        } else {
            if (r->is_playing()) r->stop();
            r->set_volume(0);
        }
    }
    const float old_turbo = turbo_;
    turbo_ = engine::lerp(turbo_, running_ ? drive_ * rev : 0.0f, std::clamp(3 * dt, 0.0f, 1.0f));
    if (allowed) {
        if (engine::AudioSource* t = turbo_sound_) {
            if (turbo_ > 0.1f && !t->is_playing()) t->play();
            t->set_volume(turbo_ * 0.3f);
        }
        if (engine::AudioSource* b = blow_off_; b && old_turbo > 0.5f && drive_ < 0.1f && !b->is_playing()) b->play();
    }
}

void VehicleController::on_collision_enter(const engine::Collision& collision) {
    if (collision.rigidbody) moving_hit_at_ = time().time();
    float impact = collision.relative_velocity.length();
    if (impact < kCrashSpeed) return;
    damage_ = std::min(1.0f, damage_ + impact * 0.004f);
    if (sound_allowed() && crash_) {
        crash_->set_volume(std::clamp(impact / 15.0f, 0.2f, 1.0f));
        crash_->play();
    }
}

}  // namespace vehicle

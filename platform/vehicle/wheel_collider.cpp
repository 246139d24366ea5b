// Raycast suspension and slip-curve tyre of one wheel.
#include "platform/vehicle/wheel_collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace vehicle {

using engine::Vec3;

namespace {
// Slip denominators: below these ground speeds slip is measured against them, so a car at rest
// does not see huge slips from tiny motions.
constexpr float kMinSideDenominator = 1.0f;
constexpr float kMinForwardDenominatorDriven = 0.1f;
constexpr float kMinForwardDenominator = 1.0f;
// Below this speed the tyre blends into a sticky hold that cancels creep, gravity included.
constexpr float kStickySpeed = 0.35f;
constexpr float kRollingResistance = 0.012f;
constexpr float kBumpStopStiffness = 6.0f;
constexpr float kBumpStopDamping = 3.0f;
// The anti-lock brake lets the tyre take this share of its peak grip.
constexpr float kAntiLockShare = 0.92f;
constexpr float kAntiLockRelease = 0.9f;
// Halvings in the search for the tyre's force within a step.
constexpr int kForceIterations = 14;

float sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}
}  // namespace

bool WheelCollider::get_ground_hit(WheelHit& out) const {
    if (!grounded_) return false;
    out = hit_;
    return true;
}

float WheelCollider::rpm() const {
    return omega_ * 60.0f / (2 * engine::kPi);
}

WheelCollider::Push WheelCollider::suspension_step(const engine::Rigidbody& car, engine::PhysicsWorld& physics,
                                                   Vec3 mount_in_body, float dt) {
    up_ = car.direction_to_world({0, 1, 0});
    car_forward_ = car.direction_to_world({0, 0, 1});
    Vec3 mount = car.point_from_center_of_mass(mount_in_body);
    const float travel = suspension_distance_;
    engine::RaycastHit ray;
    grounded_ = physics.raycast(mount, -up_, travel + radius, ray, &car);
    if (!grounded_) {
        extension_ = travel;
        compression_ = 0;
        had_contact_ = false;
        hit_ = {};
        return {};
    }
    extension_ = std::clamp(ray.distance - radius, 0.0f, travel);
    // Compression counts on past the end of the travel, into the bump stop, so the damper keeps
    // working there.
    const float compression = travel - (ray.distance - radius);
    // On touchdown the damper meets the wheel's own closing speed at once (the mount's speed
    // towards the ground), not a step later: a landing is damped from its first step.
    float rate =
        had_contact_ ? (compression - compression_) / dt : std::max(0.0f, -engine::dot(car.point_velocity(mount), up_));
    compression_ = compression;
    had_contact_ = true;
    float force = spring * std::min(compression, travel) + (rate > 0 ? damper : rebound_damper) * rate;
    // Past full compression the tyre meets the bump stop: stiff, and damped so a hard landing is
    // soaked up rather than thrown back.
    if (compression > travel) {
        force += spring * kBumpStopStiffness * (compression - travel);
        if (rate > 0) force += damper * kBumpStopDamping * rate;
    }
    force = std::max(0.0f, force);

    hit_.point = ray.point;
    hit_.normal = ray.normal;
    hit_.force = force;
    hit_.collider = ray.collider;
    return {up_ * (force * dt), ray.point};
}

WheelCollider::Push WheelCollider::tyre_step(const engine::Rigidbody& car, Vec3 gravity, int grounded_wheels,
                                             float dt) {
    const float inertia = 0.5f * mass * radius * radius;
    if (!grounded_) {
        omega_ += motor_torque * dt / inertia;
        const float brake_dw = brake_torque * dt / inertia;
        // In the air the wheel only spins up, brakes and slowly loses speed to its bearings.
        omega_ = std::fabs(omega_) <= brake_dw ? 0.0f : omega_ - sign(omega_) * brake_dw;
        omega_ *= 1.0f - 0.5f * dt;
        spin_ = engine::wrap_degrees(spin_ + omega_ * dt * engine::kRadToDeg);
        hit_.forward_slip = hit_.sideways_slip = 0;
        return {};
    }
    const Vec3 n = hit_.normal;
    Vec3 wheel_forward = engine::Quat::axis_angle(up_, steer_angle).rotate(car_forward_);
    Vec3 f = (wheel_forward - n * engine::dot(wheel_forward, n)).normalized();
    Vec3 s = engine::cross(n, f);
    hit_.forward_dir = f;
    hit_.sideways_dir = s;

    const Vec3 com = car.world_center_of_mass();
    const Vec3 v = car.point_velocity(hit_.point);
    const float vf = engine::dot(v, f);
    const float vs = engine::dot(v, s);
    const float speed = std::sqrt(vf * vf + vs * vs);
    const bool driven = std::fabs(motor_torque) > 1.0f;

    const float load = hit_.force;
    const float den_f_driven = driven ? kMinForwardDenominatorDriven : kMinForwardDenominator;
    const float slip_angle = std::atan2(vs, std::max(std::fabs(vf), kMinSideDenominator));
    const float den_f = std::max(std::fabs(vf), den_f_driven);
    // The tyre's forces at a sliding speed of the contact patch along the wheel (u, positive when
    // the tyre runs faster than the ground), along and across the wheel. Below the peak the force
    // follows the slips each against its own peak; once the tyre slides it opposes the sliding of
    // the contact patch, so a locked, steered wheel drags along the travel and not across it.
    // What does not change with u is worked out once: the search below asks for the force along
    // the wheel at every halving, and only its answer needs the force across the wheel.
    const float ss = slip_angle / sideways_friction.extremum_slip;
    const float ss2 = ss * ss, vs2 = vs * vs;
    const float grip_f = load * forward_grip, grip_s = load * sideways_grip;
    // How hard the tyre pulls against its peak (rho, 0 for not at all) and which way, along and
    // across the wheel.
    struct Pull {
        float rho = 0, df = 0, ds = 0;
    };
    auto pull = [&](float u) {
        Pull p;
        const float sf = u / den_f / forward_friction.extremum_slip;
        const float rho = std::sqrt(sf * sf + ss2);
        if (rho <= 1e-6f) return p;
        float df = sf / rho, ds = -ss / rho;
        const float sliding = std::clamp(rho - 1.0f, 0.0f, 1.0f);
        const float slide_len = std::sqrt(u * u + vs2);
        if (sliding > 0 && slide_len > 1e-4f) {
            df = engine::lerp(df, u / slide_len, sliding);
            ds = engine::lerp(ds, -vs / slide_len, sliding);
            const float len = std::sqrt(df * df + ds * ds);
            if (len > 1e-6f) df /= len, ds /= len;
        }
        p.rho = rho;
        p.df = df;
        p.ds = ds;
        return p;
    };
    auto forward_force = [&](float u) {
        const Pull p = pull(u);
        return p.rho == 0 ? 0.0f : grip_f * forward_friction.evaluate(p.rho * forward_friction.extremum_slip) * p.df;
    };
    auto sideways_force = [&](float u) {
        const Pull p = pull(u);
        return p.rho == 0 ? 0.0f : grip_s * sideways_friction.evaluate(p.rho * sideways_friction.extremum_slip) * p.ds;
    };
    // The car's mass is shared among the wheels on the ground.
    const float share = static_cast<float>(std::max(1, grounded_wheels));
    const float inv_f = car.inverse_mass_at(hit_.point, f) * share;
    const float inv_s = car.inverse_mass_at(hit_.point, s) * share;

    // The brake, with the anti-lock limit: no more torque than the tyre takes below its peak, and
    // once the wheel slipped past the peak in the last step, less than the tyre gave back then, so
    // the wheel spins up again and keeps steering.
    // Traction control does the same for the motor, against a spinning wheel.
    const float peak = load * forward_grip * forward_friction.extremum_value * forward_friction.stiffness * radius;
    auto limit = [&](bool past_peak) {
        float l = kAntiLockShare * peak;
        if (past_peak) {
            const float last_ff = forward_force(hit_.forward_slip * den_f);
            l = std::min(l, kAntiLockRelease * std::fabs(last_ff) * radius);
        }
        return l;
    };
    float motor = motor_torque;
    if (traction_control && motor * omega_ >= 0 && motor != 0) {
        const bool past = hit_.forward_slip * sign(motor) > forward_friction.extremum_slip;
        motor = sign(motor) * std::min(std::fabs(motor), limit(past));
    }
    omega_ += motor * dt / inertia;
    float brake = brake_torque;
    if (anti_lock && brake > 0)
        brake = std::min(brake, limit(hit_.forward_slip < -forward_friction.extremum_slip) + std::fabs(motor));
    const float brake_dw = brake * dt / inertia;
    // The brake holds the wheel still when it can stop it within this step and hold it against
    // the motor and the tyre's own pull (the pull of a locked wheel, asked for only when the brake
    // can stop it).
    float ff = 0, fs = 0;
    bool locked = !anti_lock && std::fabs(omega_) <= brake_dw;
    if (locked) {
        ff = forward_force(-vf);
        locked = brake > std::fabs(motor - ff * radius);
    }
    float u = -vf;
    if (locked) {
        omega_ = 0;
        fs = sideways_force(u);
    } else {
        omega_ = std::fabs(omega_) <= brake_dw ? 0.0f : omega_ - sign(omega_) * brake_dw;
        // The tyre's pull changes both the wheel's spin and the car's speed within the step: find
        // the force that matches the slip it leaves at the end of the step. It lies between none
        // and the force that would end all slip, so it never pushes past the point of no slip
        // (that overshoot is what makes tyres jitter at low speed).
        const float u0 = omega_ * radius - vf;
        const float k = dt * (radius * radius / inertia + inv_f);
        // Whether the force sought lies beyond `force` (further from none): at the slip that force
        // would leave, the tyre still pulls harder than it.
        auto above = [&](float force) { return (forward_force(u0 - force * k) > force) == (u0 > 0); };
        float lo = 0, hi = u0 / k;
        for (int i = 0; i < kForceIterations; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (above(mid))
                lo = mid;
            else
                hi = mid;
        }
        ff = 0.5f * (lo + hi);
        u = u0 - ff * k;
        fs = sideways_force(u);
        omega_ -= ff * radius * dt / inertia;
    }
    hit_.forward_slip = u / den_f;
    hit_.sideways_slip = slip_angle;

    const float cap_s = std::fabs(vs) / (inv_s * dt);
    fs = std::clamp(fs, -cap_s, cap_s);
    if (locked) ff = std::clamp(ff, -std::fabs(vf) / (inv_f * dt), std::fabs(vf) / (inv_f * dt));
    // Rolling resistance slows the car, not the wheel's slip, so it comes after the cap; it never
    // pushes the car backwards.
    float roll_force = 0;
    if (!locked) {
        const float roll = std::min(std::fabs(vf) * 20.0f, 1.0f) * load * kRollingResistance;
        roll_force = -sign(vf) * std::min(roll, std::fabs(vf) / (inv_f * dt));
    }

    // Near standstill, blend towards a static hold: cancel the sliding and the pull of gravity on
    // the slope, within the tyre's grip, so a car at rest stays at rest.
    const float hold = std::clamp(1.0f - speed / kStickySpeed, 0.0f, 1.0f);
    if (hold > 0) {
        // Gravity pulls on the whole car: each wheel on the ground holds its share of the mass.
        const float mass_share = car.mass() / share;
        const float max_side = load * sideways_grip * sideways_friction.extremum_value * sideways_friction.stiffness;
        float hold_s = -vs / (inv_s * dt) - engine::dot(gravity, s) * mass_share;
        fs = engine::lerp(fs, std::clamp(hold_s, -max_side, max_side), hold);
        if (locked) {
            const float max_fwd = load * forward_grip * forward_friction.extremum_value * forward_friction.stiffness;
            float hold_f = -vf / (inv_f * dt) - engine::dot(gravity, f) * mass_share;
            ff = engine::lerp(ff, std::clamp(hold_f, -max_fwd, max_fwd), hold);
        }
    }

    spin_ = engine::wrap_degrees(spin_ + omega_ * dt * engine::kRadToDeg);

    // Raise the point the tyre pushes at towards the centre of mass.
    Vec3 p = hit_.point;
    Vec3 at = p + up_ * (force_height * engine::dot(com - p, up_));
    return {(f * (ff + roll_force) + s * fs) * dt, at};
}

}  // namespace vehicle

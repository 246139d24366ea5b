// The pad's sticks, triggers and buttons into the player's cars, and rumble from their jolts.
#include "platform/vehicle/gamepad_drive.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/drive_sources.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {

namespace {

constexpr float kGravity = 9.81f;
// Air time before a touchdown counts as a landing (a bump's hop does not), and the least fall
// speed, m/s, that shakes the pad.
constexpr float kLandingAir = 0.25f;
constexpr float kLandingFall = 2.0f;

// The stronger of two steers: the one pushed further.
float stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

bool any_wheel_grounded(const VehicleController& car) {
    for (const auto& w : car.wheels)
        if (w && w->has_collider() && w->collider().is_grounded()) return true;
    return false;
}

}  // namespace

float GamepadDrive::steer_for(float stick, float curve) {
    const float s = std::clamp(stick, -1.0f, 1.0f);
    const float out = std::pow(std::fabs(s), curve);
    return s < 0 ? -out : out;
}

float GamepadDrive::stick_for(float steer, float curve) {
    const float s = std::clamp(steer, -1.0f, 1.0f);
    const float out = std::pow(std::fabs(s), 1.0f / curve);
    return s < 0 ? -out : out;
}

GamepadDrive::Seat* GamepadDrive::seat_for(VehicleController& car) {
    for (Seat& s : seats_)
        if (s.car.get() == &car) return &s;
    std::erase_if(seats_, [](const Seat& s) { return !s.car; });
    Seat s;
    s.car = &car;
    seats_.push_back(s);
    return &seats_.back();
}

void GamepadDrive::rumble_for(Seat& seat, float dt) {
    engine::Rigidbody* body = seat.car->body();
    if (!body || dt <= 0) return;
    const engine::Vec3 v = body->velocity();
    const bool grounded = any_wheel_grounded(*seat.car);
    // The speed the car lost or gained in this frame, and how hard that was.
    float change = seat.has_velocity ? (v - seat.last_velocity).length() : 0.0f;
    bool jolt = change / dt / kGravity >= rumble_from_g;
    // A landing: the suspension takes the fall's speed over a moment rather than one frame, so it
    // counts by the fall's speed at touchdown.
    if (grounded && seat.airborne && seat.air_time >= kLandingAir) {
        const float fall = std::max(-seat.last_velocity.y, 0.0f);
        if (fall >= kLandingFall) {
            change = std::max(change, fall);
            jolt = true;
        }
    }
    seat.airborne = !grounded;
    seat.air_time = grounded ? 0 : seat.air_time + dt;
    seat.last_velocity = v;
    seat.has_velocity = true;
    if (!jolt) return;
    const float k = std::clamp(change / full_rumble_speed, 0.15f, 1.0f);
    world().input().pad().rumble(k, std::min(1.0f, k * 1.4f), 0.12f + 0.3f * k);
}

void GamepadDrive::update() {
    engine::Input& in = world().input();
    const engine::Gamepad& pad = in.pad();
    const float dt = time().delta_time();
    // The d-pad ramps like a held touch arrow.
    const auto& settings = world().service<VehicleSettings>();
    const float dpad_target = (pad.button(engine::PadButton::DpadRight) ? dpad_steer : 0.0f) -
                              (pad.button(engine::PadButton::DpadLeft) ? dpad_steer : 0.0f);
    const float rate =
        (std::fabs(dpad_target) > std::fabs(dpad_) ? settings.button_rise_rate : settings.button_fall_rate) * dt;
    dpad_ = dpad_ < dpad_target ? std::min(dpad_target, dpad_ + rate) : std::max(dpad_target, dpad_ - rate);

    const float steer = stronger(steer_for(pad.axis(engine::PadAxis::LeftX), steer_curve), dpad_);
    const float throttle = pad.axis(engine::PadAxis::RightTrigger);
    const float brake = pad.axis(engine::PadAxis::LeftTrigger);
    DriveInput& source = world().service<DriveSources>().source(kSource);
    source = DriveInput{};
    if (settings.controller_type == ControllerType::Touch) {
        source.throttle = throttle;
        source.brake = brake;
        source.steer = steer;
        source.handbrake = pad.button(engine::PadButton::A) ? 1.0f : 0.0f;
        source.nitro = pad.button(engine::PadButton::X) ? 1.0f : 0.0f;
    }
    for (VehicleController* car : world().live<VehicleController>())
        if (car->can_control) rumble_for(*seat_for(*car), dt);
}

void GamepadDrive::on_disable() {
    // The pad lets go: what the other sources set stands alone again.
    world().service<DriveSources>().source(kSource) = DriveInput{};
    dpad_ = 0;
}

}  // namespace vehicle

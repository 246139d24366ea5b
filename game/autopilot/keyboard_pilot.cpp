// The autopilot's demand pulsed onto the arrow keys, a reaction time late.
#include "game/autopilot/keyboard_pilot.hpp"

#include <algorithm>
#include <cmath>

#include "game/autopilot/autopilot.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/drive_sources.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

namespace {
// Steps of the look-ahead, seconds.
constexpr float kSubStep = 0.005f;
// A key is not pressed again (or released again) sooner than this after it last was.
constexpr double kMinHold = 0.05;
// How far short of the demand a released key's value may fall before the key goes down again.
constexpr float kSlack = 0.06f;
// Demands smaller than this leave the keys alone (and larger than one less this hold them).
constexpr float kDeadBand = 0.03f;
// Brake demands below this only lift off the throttle.
constexpr float kLightBrake = 0.3f;

}  // namespace

engine::Key KeyboardPilot::key_of(Pad p) {
    switch (p) {
        case Up:
            return engine::Key::Up;
        case Down:
            return engine::Key::Down;
        case Left:
            return engine::Key::Left;
        default:
            return engine::Key::Right;
    }
}

float KeyboardPilot::pedal_ahead(float v, Pad key, float rise, float fall) const {
    const double now = time().time();
    bool held = world().input().key(key_of(key));
    auto pending = pending_.begin();
    for (float t = 0; t < kReaction; t += kSubStep) {
        for (; pending != pending_.end() && pending->at <= now + t; ++pending)
            if (pending->key == key) held = pending->down;
        v = engine::move_towards(v, held ? 1.0f : 0.0f, (held ? rise : fall) * kSubStep);
    }
    return v;
}

float KeyboardPilot::steer_ahead(float v, float rise, float centre) const {
    const double now = time().time();
    bool left = world().input().key(key_of(Left)), right = world().input().key(key_of(Right));
    auto pending = pending_.begin();
    for (float t = 0; t < kReaction; t += kSubStep) {
        for (; pending != pending_.end() && pending->at <= now + t; ++pending) {
            if (pending->key == Left) left = pending->down;
            if (pending->key == Right) right = pending->down;
        }
        const float wanted = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
        const bool winding = wanted != 0 && (v == 0 || (wanted > 0) == (v > 0));
        v = engine::move_towards(v, wanted, (winding ? rise : centre) * kSubStep);
    }
    return v;
}

void KeyboardPilot::plan(Pad key, bool down) {
    const auto i = static_cast<std::size_t>(key);
    const double now = time().time();
    if (planned_[i] == down || now - planned_at_[i] < kMinHold) return;
    planned_[i] = down;
    planned_at_[i] = now;
    pending_.push_back({now + kReaction, key, down});
}

void KeyboardPilot::fixed_update() {
    Autopilot* p = pilot;
    if (!p || !p->car) return;
    p->demand_only = true;
    p->on_player_controls = true;
    const auto keyboards = world().find_all_components<vehicle::DesktopDriveKeys>();
    if (keyboards.empty()) return;
    const vehicle::DesktopDriveKeys& keys = *keyboards.front();
    const vehicle::DriveInput& now =
        world().service<vehicle::DriveSources>().source(vehicle::DesktopDriveKeys::kSource);
    const Autopilot::Demand& d = p->demand();
    const vehicle::VehicleController& car = *p->car;

    // A light brake is a lift off the throttle on keys: the engine's drag does it.
    const float brake = d.brake < kLightBrake ? 0.0f : d.brake;
    // A pedal key: held while its value will still be short of the demand, pressed again once the
    // value falls a little short of it.
    auto pedal = [&](Pad key, float demand) {
        const float ahead = pedal_ahead(key == Up ? now.throttle : now.brake, key, keys.pedal_rise, keys.pedal_fall);
        const bool held = planned_[static_cast<std::size_t>(key)];
        if (demand < kDeadBand)
            plan(key, false);
        else if (demand > 1 - kDeadBand)
            plan(key, true);
        else if (held)
            plan(key, ahead < demand);
        else
            plan(key, ahead < demand - kSlack);
    };
    pedal(Up, brake > 0 ? 0.0f : d.throttle);
    pedal(Down, brake);

    // The steering: the wheel angle asked for, as a share of the lock the keys get at this speed.
    const float lock = std::max(car.digital_lock(car.speed()), 1.0f);
    if (steer_error > 0) {
        if (!seeded_) {
            errors_.seed(error_seed);
            seeded_ = true;
            next_error_at_ = time().time();
        }
        while (time().time() >= next_error_at_) {
            error_ = errors_.range(-steer_error, steer_error);
            next_error_at_ += kErrorHold;
        }
    }
    const float want = std::clamp(d.wheel_deg * (1 + error_) / lock, -1.0f, 1.0f);
    const float ahead = steer_ahead(now.steer, keys.steer_rise, keys.steer_centre);
    const Pad toward = want >= 0 ? Right : Left;
    const Pad away = want >= 0 ? Left : Right;
    const float sign = want >= 0 ? 1.0f : -1.0f;
    const float size = std::fabs(want), reached = ahead * sign;
    // Held while the value will still be short of the demand, pressed again once it falls a
    // little short of it.
    plan(away, false);
    if (size < kDeadBand)
        plan(toward, false);
    else if (planned_[static_cast<std::size_t>(toward)])
        plan(toward, reached < size);
    else
        plan(toward, reached < size - kSlack);
}

void KeyboardPilot::update() {
    const double now = time().time();
    while (!pending_.empty() && pending_.front().at <= now) {
        world().input().set_key(key_of(pending_.front().key), pending_.front().down);
        pending_.pop_front();
    }
}

}  // namespace game

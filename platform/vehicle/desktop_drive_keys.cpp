// Keys to the keyboard's drive source.
#include "platform/vehicle/desktop_drive_keys.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/math.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/vehicle/drive_sources.hpp"

namespace vehicle {

namespace {}  // namespace

void DesktopDriveKeys::update() {
    const engine::Input& in = world().input();
    using engine::Key;
    const float dt = time().delta_time();
    DriveInput& d = world().service<DriveSources>().source(kSource);
    auto pedal = [&](float& v, bool held) {
        v = engine::move_towards(v, held ? 1.0f : 0.0f, (held ? pedal_rise : pedal_fall) * dt);
    };
    pedal(d.throttle, in.key(Key::Up) || in.key(Key::W));
    pedal(d.brake, in.key(Key::Down) || in.key(Key::S));
    // The handbrake and nitro act at once, as a button does.
    d.handbrake = in.key(Key::Space) ? 1.0f : 0.0f;
    d.nitro = in.key(Key::Shift) ? 1.0f : 0.0f;
    const bool left = in.key(Key::Left) || in.key(Key::A);
    const bool right = in.key(Key::Right) || in.key(Key::D);
    const float wanted = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // Winding on goes at the steering rate; back towards centre (and through it, on the other key)
    // at the faster centring rate, so the car straightens as soon as the key is let go.
    const bool winding = wanted != 0 && (d.steer == 0 || (wanted > 0) == (d.steer > 0));
    d.steer = engine::move_towards(d.steer, wanted, (winding ? steer_rise : steer_centre) * dt);
    d.digital_steer = true;
    if (engine::Button* b = camera_button; b && in.key_down(Key::C)) b->click();
}

void DesktopDriveKeys::on_disable() {
    world().service<DriveSources>().source(kSource) = DriveInput{};
}

}  // namespace vehicle

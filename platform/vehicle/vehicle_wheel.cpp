// Wheel smoke per ground, skid sound and the wheel model's pose.
#include "platform/vehicle/vehicle_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/vehicle/ground_material.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_hooks.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {

namespace {
// Turns one wheel's contact and slip into ground grip, smoke, sound and the pose of the visible
// wheel. On awake it finds the collider on its own object and makes one smoke effect per ground,
// in the settings' order, so an index into smoke_ is also an index into the settings' grounds.
// Each fixed step reads the collider's last hit, works out ground and slip, and writes the
// ground's grip back to the collider for its tyre forces. The late update only reads the collider,
// to place the model.
constexpr float kSkidSlip = 1.6f;
// Slip past the ground's smoke slip at which the smoke is as thick as it gets.
constexpr float kThickAfter = 1.5f;
// The two ends that smoke_for_slip blends between, in the field order of SmokePuffs: rate, size,
// lifetime, alpha share.
constexpr SmokePuffs kWisp{8.0f, 0.45f, 0.8f, 0.5f};
constexpr SmokePuffs kCloud{36.0f, 0.95f, 1.4f, 0.75f};

// Does not clamp t itself; smoke_for_slip keeps it within 0 to 1.
float mix(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

// Blends all four values by one share t. With a smoke slip of 1.0, a slip of 1.75 gives t = 0.75 /
// 1.5 = 0.5: 22 puffs per second, size 0.7, lifetime 1.1 and alpha share 0.625.
SmokePuffs smoke_for_slip(float slip, const GroundMaterial& g) {
    // Written as a negated "greater than" so that a NaN slip also gives no smoke.
    if (!(slip > g.smoke_slip)) return {};
    const float t = std::clamp((slip - g.smoke_slip) / kThickAfter, 0.0f, 1.0f);
    return {mix(kWisp.per_second, kCloud.per_second, t), mix(kWisp.size, kCloud.size, t),
            mix(kWisp.lifetime, kCloud.lifetime, t), mix(kWisp.alpha, kCloud.alpha, t)};
}

engine::ParticleSystem* VehicleWheel::smoke_for(std::size_t ground) const {
    return ground < smoke_.size() ? smoke_[ground] : nullptr;
}

// The length of the two slips after each is divided by its curve's peak slip: 0.6 of one peak and
// 0.8 of the other make exactly 1. Squaring drops the signs, and a wheel in the air gives 0.
float VehicleWheel::combined_slip() const {
    const WheelCollider* c = collider_;
    if (!c || !c->is_grounded()) return 0;
    const WheelHit& h = c->last_hit();
    float sf = h.forward_slip / c->forward_friction.extremum_slip;
    float ss = h.sideways_slip / c->sideways_friction.extremum_slip;
    return std::sqrt(sf * sf + ss * ss);
}

void VehicleWheel::awake() {
    collider_ = object().get_component<WheelCollider>();
    const auto& grounds = world().service<VehicleSettings>().grounds;
    for (const auto& g : grounds) {
        engine::Object& o = world().create_object("Smoke " + g.material_name, &object());
        auto& ps = o.add_component<engine::ParticleSystem>();
        ps.start_color = g.smoke_color;
        smoke_.emplace_back(ps);
    }
    // The search for the controller starts at the parent and climbs to the nearest one. With none
    // above, the audio source is still added, but with a null sound.
    engine::Object* car = object().parent();
    VehicleController* controller = nullptr;
    for (engine::Object* o = car; o && !controller; o = o->parent()) controller = o->get_component<VehicleController>();
    skid_ = &object().add_component<engine::AudioSource>(controller ? controller->sounds.skid : nullptr, 0.0f, true);
}

void VehicleWheel::start() {
    hooks(world()).wheel_started(*this);
}

void VehicleWheel::fixed_update() {
    WheelCollider* collider = collider_;
    if (!collider) return;
    const auto& settings = world().service<VehicleSettings>();
    // Ground and grip go back to neutral first, so a wheel in the air does not keep the grip of
    // the ground it left.
    ground_ = -1;
    collider->forward_grip = collider->sideways_grip = 1;
    const float slip = combined_slip();
    if (engine::Collider* under = collider->last_hit().collider; collider->is_grounded() && under) {
        if (const auto& m = under->material()) ground_ = settings.ground_index(m->name);
    }
    // The smoke follows the slip over kSmokeBuildSeconds, per second of game time.
    const float follow = 1 - std::exp(-time().fixed_delta_time() / kSmokeBuildSeconds);
    // The exponential share makes the build-up depend on elapsed time, not on the number of steps:
    // a step of 0.02 s closes about 6.4 % of the gap. In the air slip is 0, so the built-up value
    // decays.
    smoke_build_ += (slip - smoke_build_) * follow;
    // Visits every effect, not just the current ground's, so the smoke of a ground the wheel has
    // left is stopped too.
    for (std::size_t i = 0; i < smoke_.size() && i < settings.grounds.size(); ++i) {
        engine::ParticleSystem* ps = smoke_[i];
        if (!ps) continue;
        const GroundMaterial& g = settings.grounds[i];
        // The slip of this step switches the smoke on and off; smoke_build_ only sets its
        // thickness. Early in a slide smoke_build_ can still be below smoke_slip, which would give
        // zero puffs, hence the floor of smoke_slip + 0.01 below.
        const bool emit = static_cast<int>(i) == ground_ && slip > g.smoke_slip;
        if (emit) {
            // Thicker and larger the more the tyre slips, and the longer: at least a wisp while it slips.
            const SmokePuffs puffs = smoke_for_slip(std::max(smoke_build_, g.smoke_slip + 0.01f), g);
            ps->emission_rate = puffs.per_second;
            ps->start_size = puffs.size;
            ps->start_lifetime = puffs.lifetime;
            ps->start_color = {g.smoke_color.r, g.smoke_color.g, g.smoke_color.b, g.smoke_color.a * puffs.alpha};
        }
        if (emit && !ps->is_playing()) ps->play();
        if (!emit && ps->is_playing()) ps->stop();
    }
    if (ground_ >= 0) {
        const GroundMaterial& g = settings.grounds[static_cast<std::size_t>(ground_)];
        collider->forward_grip = g.forward_grip;
        collider->sideways_grip = g.sideways_grip;
        // Called after the effect has this step's values, so the hook has the last word on them,
        // and called whether or not the wheel is slipping.
        if (auto* ps = smoke_for(static_cast<std::size_t>(ground_))) hooks(world()).wheel_ground_smoke(*this, *ps);
    }
    engine::AudioSource* skid = skid_;
    if (!skid) return;
    const float dt = time().fixed_delta_time();
    if (collider->is_grounded() && slip > kSkidSlip) {
        if (!skid->is_playing() && hooks(world()).car_sound_allowed(*this)) skid->play();
        // Volume rises from 0 at a slip of 1.6 to full at 3.6; a slip of 2.6 gives 0.5.
        skid->set_volume(std::min(1.0f, (slip - kSkidSlip) * 0.5f));
    } else if (skid->volume() > 0) {
        // Fades by 3 per second, so full volume takes about a third of a second to die away, and
        // the source stops only once silent.
        skid->set_volume(skid->volume() - 3 * dt);
        if (skid->volume() <= 0) skid->stop();
    }
}

// Moves the model down by the suspension's extension, then turns it by the spin about x and the
// steering about y, all relative to its parent.
void VehicleWheel::late_update() {
    engine::Object* m = model;
    const WheelCollider* c = collider_;
    if (!m || !c) return;
    m->transform().set_local_position({0, -c->extension(), 0});
    m->transform().set_local_euler_angles({c->spin_degrees(), c->steer_angle, 0});
}

}  // namespace vehicle

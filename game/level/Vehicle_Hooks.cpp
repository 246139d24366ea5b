// The published car state, the car-sound switch and the smoke recolouring.
#include "game/level/Vehicle_Hooks.hpp"

#include <memory>
#include <string>

#include "game/level/MobileButtons.hpp"
#include "game/props/Wheel_Smoke_Manage.hpp"
#include "game/saved_state/car_key.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace game {

// Passes what the vehicle platform reports about cars, wheels and the camera into the preference
// store, and answers its question about car sound. The callbacks keep no state of their own: each
// value goes under a fixed key that names no car, so a later write replaces an earlier one. The
// smoke flag is the one shared variable, static and so common to all wheels: a starting wheel
// raises it, and the first ground smoke that finds a smoke manager uses it up.
bool Vehicle_Hooks::Skid_Smoke_Color = true;

void Vehicle_Hooks::install(engine::World& world) {
    // Hooks of this type already in place are kept, so a repeated call neither replaces the object
    // nor allocates another.
    if (dynamic_cast<Vehicle_Hooks*>(&vehicle::hooks(world))) return;
    vehicle::set_hooks(world, std::make_shared<Vehicle_Hooks>());
}

void Vehicle_Hooks::car_started(vehicle::VehicleController& car) {
    engine::World& world = car.world();
    // The player's car boosts when the garage sold it nitro: the same key that offers the level's
    // nitro button.
    if (car.can_control) {
        const int owner = car.prefs().get_int(keys::SELECTED_CAR_INDEX);
        // The key is built from the selected car's index, not from the car passed in. Any stored
        // value but 1 also switches off nitro that was set before.
        car.use_nitro = car.prefs().get_int(car_key(owner, keys::suffix::NITRO_BUY)) == 1;
    }
    // This comes after the nitro step, so nitro is settled under every controller type and only
    // the panel refresh depends on touch.
    if (!car.can_control || world.service<vehicle::VehicleSettings>().controller_type != vehicle::ControllerType::Touch)
        return;
    for (MobileButtons* panel : world.find_all_components<MobileButtons>()) panel->GetVehicles();
}

void Vehicle_Hooks::drift_updated(vehicle::VehicleController& car) {
    auto& prefs = car.prefs();
    if (prefs.get_int(keys::MODE_TYPE) != 1) {
        // Out of drift behaviour no car drifts: a flag left up by the last slide would keep the
        // drift counter paying for a car that stands still.
        if (prefs.get_int(keys::DRIFT_START) != 0) prefs.set_int(keys::DRIFT_START, 0);
        return;
    }
    // Both conditions must hold: drifting at speed 12 stores 1, while drifting at exactly 1, or 12
    // without a drift, stores 0.
    prefs.set_int(keys::DRIFT_START, car.speed() > 1 && car.drifting() ? 1 : 0);
}

void Vehicle_Hooks::frame_started(vehicle::VehicleController& car) {
    car.prefs().set_float(keys::CAR_SPEED_CHK, car.speed());
}

void Vehicle_Hooks::wheel_contact(vehicle::VehicleController& car, bool grounded) {
    // The stored sense is the reverse of the argument: 1 means off the ground.
    car.prefs().set_int(keys::Car_FallDown, grounded ? 0 : 1);
}

void Vehicle_Hooks::steering_angle(engine::Component& writer, float degrees) {
    writer.prefs().set_float(keys::STEER_ANGLE, degrees);
}

void Vehicle_Hooks::camera_view(vehicle::VehicleCamera& camera, int position, bool changed) {
    camera.prefs().set_int(keys::CAM_VIEW, position);
    if (changed) engine::debug_log().line("Camera View :" + std::to_string(position));
}

void Vehicle_Hooks::wheel_started(vehicle::VehicleWheel&) {
    Skid_Smoke_Color = true;
}

void Vehicle_Hooks::wheel_ground_smoke(vehicle::VehicleWheel&, const engine::ParticleSystem& ground_smoke) {
    // With no manager yet the flag stays up, so a later call can still do the recolouring.
    if (!Skid_Smoke_Color || !Wheel_Smoke_Manage::instance) return;
    for (engine::Object* o : Wheel_Smoke_Manage::instance->WheelSmoke_arr)
        if (o)
            if (auto* ps = o->get_component<engine::ParticleSystem>()) ps->start_color = ground_smoke.start_color;
    Skid_Smoke_Color = false;
}

bool Vehicle_Hooks::car_sound_allowed(engine::Component& source) {
    // Only a stored 0 lets the sound play; any other value mutes it.
    return source.prefs().get_int(keys::CAR_SOUND) == 0;
}

}  // namespace game

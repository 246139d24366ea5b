#pragma once
// The game's hooks inside the vehicle platform: the car's drift flag, speed, steering angle,
// camera view and airborne flag go to the preference store; the car-sound switch silences the
// car's own sounds; the wheel smoke takes the colour of the ground once after each raise of
// `Skid_Smoke_Color`.

#include "platform/vehicle/vehicle_hooks.hpp"

namespace game {

class Vehicle_Hooks final : public vehicle::VehicleHooks {
public:
    // The vehicle wheel's class-wide flag: true at load, when any wheel starts and at each new
    // throttle press with the engine on; cleared by the recolouring.
    static bool Skid_Smoke_Color;

    // Installs the game's hooks into this world's vehicle platform (idempotent).
    static void install(engine::World& world);

    // A car the player controls gets nitro when its garage key says it was bought; started under
    // touch control, it joins every touch panel's cars.
    void car_started(vehicle::VehicleController& car) override;
    void drift_updated(vehicle::VehicleController& car) override;
    void frame_started(vehicle::VehicleController& car) override;
    void wheel_contact(vehicle::VehicleController& car, bool grounded) override;
    void steering_angle(engine::Component& writer, float degrees) override;
    void camera_view(vehicle::VehicleCamera& camera, int position, bool changed) override;
    void wheel_started(vehicle::VehicleWheel& wheel) override;
    void wheel_ground_smoke(vehicle::VehicleWheel& wheel, const engine::ParticleSystem& ground_smoke) override;
    bool car_sound_allowed(engine::Component& source) override;
};

}  // namespace game

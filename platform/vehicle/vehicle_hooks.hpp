#pragma once
// Where the game plugs into the vehicle platform: the points at which cars, wheels, the camera,
// the steering widgets and the dashboard tell the game what happened, and the one question they
// ask (may this car sound play). The default does nothing and lets every sound play. Each world
// has its own.

#include <memory>

namespace engine {
class Component;
class ParticleSystem;
class World;
}  // namespace engine

namespace vehicle {

class VehicleController;
class VehicleWheel;
class VehicleCamera;

class VehicleHooks {
public:
    virtual ~VehicleHooks() = default;
    // Once per physics step, after the controller updated its drifting state.
    virtual void drift_updated(VehicleController&) {}
    // A car's controller started.
    virtual void car_started(VehicleController&) {}
    // First thing in the controller's frame step, before it reads inputs.
    virtual void frame_started(VehicleController&) {}
    // The steering assist looked at one wheel's ground contact (each step, in wheel order).
    virtual void wheel_contact(VehicleController&, bool /*grounded*/) {}
    // A steering widget or the driver's animation settled this frame's steering angle (degrees).
    virtual void steering_angle(engine::Component&, float /*degrees*/) {}
    // The camera woke or moved to another view position.
    virtual void camera_view(VehicleCamera&, int /*position*/, bool /*changed*/) {}
    // A wheel started.
    virtual void wheel_started(VehicleWheel&) {}
    // A wheel on a known ground updated its smoke for that ground.
    virtual void wheel_ground_smoke(VehicleWheel&, const engine::ParticleSystem& /*ground_smoke*/) {}
    // Asked before a car starts one of its own sounds.
    virtual bool car_sound_allowed(engine::Component&) { return true; }
};

// The world's hooks (a world service): the game's once installed, else ones that do nothing.
VehicleHooks& hooks(engine::World& world);
// Installs the game's hooks in this world; null puts the do-nothing ones back.
void set_hooks(engine::World& world, std::shared_ptr<VehicleHooks> h);

}  // namespace vehicle

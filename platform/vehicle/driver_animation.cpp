// Steering blend of the driver's animation.
#include "platform/vehicle/driver_animation.hpp"

#include <algorithm>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_hooks.hpp"

namespace vehicle {

// Finds the nearest car by walking up from its own object, unless one is already set, then each
// frame eases a steering value towards that car's input and hands the resulting angle to the model
// and the hooks.
void DriverAnimation::awake() {
    for (engine::Object* o = &object(); o && !car; o = o->parent()) car = o->get_component<VehicleController>();
}

void DriverAnimation::update() {
    const VehicleController* driven = car;
    if (!driven) return;
    const float k = std::clamp(5.0f * time().delta_time(), 0.0f, 1.0f);
    // What the car steers on, whichever device holds the wheel.
    steer_ += (driven->applied().steer - steer_) * k;
    if (engine::Object* m = steering_model) m->transform().set_local_euler_angles({0, 0, -steer_ * kFullLockDegrees});
    hooks(world()).steering_angle(*this, steer_ * kFullLockDegrees);
}

}  // namespace vehicle

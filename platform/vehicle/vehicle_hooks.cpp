// The world's vehicle hooks.
#include "platform/vehicle/vehicle_hooks.hpp"

#include "platform/engine/core/world.hpp"

namespace vehicle {

// The hooks live as a world service, and installing null stores a fresh default object, so callers
// can use the reference directly.
VehicleHooks& hooks(engine::World& world) {
    return world.service<VehicleHooks>();
}

void set_hooks(engine::World& world, std::shared_ptr<VehicleHooks> h) {
    world.set_service<VehicleHooks>(h ? std::move(h) : std::make_shared<VehicleHooks>());
}

}  // namespace vehicle

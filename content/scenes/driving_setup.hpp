#pragma once
// The player's side of a driving scene: the chosen car with its suspension and wheel smoke, the
// following camera "Main Camera", and the driving buttons (pressed by the desktop keys too). The
// level builds its car from the templates "Car_1" and "Car_2" instead (the level controller
// spawns the selected one at a start point) and keeps its own touch panel.

#include "content/cars/car_factory.hpp"

namespace engine {
class World;
}
namespace vehicle {
class VehicleCamera;
class VehicleController;
}  // namespace vehicle

namespace content {

// The sandbox's car, camera and driving buttons.
vehicle::VehicleController& build_player_driving(engine::World& world, const CarOptions& options);

// The suspension setting on every wheel and the wheel smoke with its smoke object.
void fit_for_driving(engine::World& world, vehicle::VehicleController& car);
// "Main Camera" behind `position` facing `heading`, following `car` (which may come later).
vehicle::VehicleCamera& build_follow_camera(engine::World& world, engine::Vec3 position, float heading,
                                            vehicle::VehicleController* car);
// "Car_1" and "Car_2": that car as the garage dressed it, with its sounds, suspension setting,
// wheel smoke and recovery (`Car_Reset`), not yet under the player's control.
void register_car_templates(engine::World& world);

}  // namespace content

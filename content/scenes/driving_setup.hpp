#pragma once
// The player's side of a driving scene: the chosen car with its suspension and wheel smoke, the
// following camera "Main Camera", and the driving buttons (pressed by the desktop keys too).

#include "content/cars/car_factory.hpp"

namespace engine {
class World;
}
namespace vehicle {
class VehicleController;
}

namespace content {

vehicle::VehicleController& build_player_driving(engine::World& world, const CarOptions& options);

}  // namespace content

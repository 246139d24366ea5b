#pragma once
// Builds a drivable car: body and cabin models, four wheels with their models, the rigid body,
// the controller with the car's sounds, and the camera markers (hood, wheel, top, front).

#include <string>

#include "platform/engine/core/math.hpp"
#include "platform/vehicle/vehicle_sounds.hpp"

namespace engine {
class World;
}
namespace vehicle {
class VehicleController;
}

namespace content {

enum class DriveType { Rear, Front, All };

struct CarOptions {
    std::string name = "Player Car";
    engine::Vec3 position{};
    float heading = 0;  // degrees about the up axis
    engine::Color paint{0.8f, 0.1f, 0.08f, 1};
    DriveType drive = DriveType::Rear;
    bool player = true;  // can be controlled
    bool markers = true;
    // Sounds; leave empty for a silent car.
    vehicle::VehicleSounds sounds;
};

vehicle::VehicleController& build_car(engine::World& world, const CarOptions& options);
// The game's generated car sounds.
vehicle::VehicleSounds car_sound_set();

}  // namespace content

#pragma once
// A drivable car built from platform parts only, for tests of the vehicle platform and of the game
// components that ride on a car: a 1300 kg body on four wheels, rear-wheel drive, with the four
// camera markers. It has no models or sounds unless given, and stays independent of the game's car.

#include "platform/engine/core/math.hpp"
#include "platform/vehicle/vehicle_sounds.hpp"

namespace engine {
class World;
}
namespace vehicle {
class VehicleController;
}

namespace testing_support {

struct TestCarOptions {
    engine::Vec3 position{};
    float heading = 0;  // degrees about the up axis
    bool markers = true;
    vehicle::VehicleSounds sounds;
};

vehicle::VehicleController& build_test_car(engine::World& world, const TestCarOptions& options = {});

}  // namespace testing_support

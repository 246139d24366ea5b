#pragma once
// Builds the cars from their files: a drivable car (rigid body, colliders, wheels, controller,
// sounds, camera markers) with its generated model, and the garage's display model without
// physics. A dressed car wears what the garage selected for the car chosen to drive and follows
// every change on the next frame; an undressed one wears the paint it is given.

#include <string>

#include "platform/engine/core/math.hpp"
#include "platform/vehicle/vehicle_sounds.hpp"

namespace engine {
class World;
class Object;
}  // namespace engine
namespace vehicle {
class VehicleController;
}

namespace content {

enum class DriveType { Rear, Front, All };

struct CarOptions {
    std::string name = "Player Car";
    engine::Vec3 position{};
    float heading = 0;  // degrees about the up axis
    // Which car file, 1 or 2.
    int car = 1;
    // Wear the garage's selections (paint, rims, stickers, drive marking) instead of `paint`.
    bool dressed = false;
    engine::Color paint{0.86f, 0.1f, 0.12f, 1};
    DriveType drive = DriveType::Rear;
    bool player = true;  // can be controlled
    bool markers = true;
    // Sounds; leave empty for a silent car.
    vehicle::VehicleSounds sounds;
};

vehicle::VehicleController& build_car(engine::World& world, const CarOptions& options);
// The car the garage chose ("SELECTED_CAR_INDEX"), dressed, at the options' place: the level's
// player car. The options' car and dressing are taken from the garage.
vehicle::VehicleController& build_selected_car(engine::World& world, CarOptions options);
// The options with the garage's choice of car and its dressing put in.
CarOptions with_garage_choice(const engine::World& world, CarOptions options);
// Car `number`'s model on its wheels, dressed, without physics, under `parent`.
engine::Object& build_display_car(engine::World& world, int number, engine::Object* parent = nullptr);
// The game's generated car sounds.
vehicle::VehicleSounds car_sound_set();

}  // namespace content

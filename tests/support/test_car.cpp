// The test car: a body and a cabin box, four wheels, the controller and the camera markers.
#include "support/test_car.hpp"

#include <array>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/camera_marker.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace testing_support {

namespace {

using engine::Vec3;

// A hatchback's proportions: the handling tests' plausible figures (0-100 time, top speed, drift)
// are for a car of this size and mass.
constexpr float kMass = 1300.0f;
// With the sizes read as full extents, the body spans heights 0.445 to 0.995 and the cabin 0.97 to
// 1.39, so the two boxes overlap by 0.025 and leave no gap between them.
constexpr Vec3 kBodySize{1.6f, 0.55f, 4.2f}, kBodyAt{0, 0.72f, 0};
constexpr Vec3 kCabinSize{1.5f, 0.42f, 2.0f}, kCabinAt{0, 1.18f, -0.25f};
constexpr Vec3 kCenterOfMass{0, 0.5f, 0.05f};
// kTrack is the offset of a wheel from the centre line, half the distance between left and right:
// 0.9 puts the wheels 1.8 apart.
constexpr float kWheelRadius = 0.34f, kMountHeight = 0.6f, kTrack = 0.9f;
constexpr float kFrontAxle = 1.35f, kRearAxle = -1.3f;

// The box gets a child object of its own, so its offset from the car is that child's local
// position.
void box_part(engine::World& world, engine::Object& car, const char* name, Vec3 size, Vec3 at) {
    engine::Object& part = world.create_object(name, &car);
    part.transform().set_local_position(at);
    part.add_component<engine::BoxCollider>(size);
}

}  // namespace

// Position and heading go on the root object alone; boxes, wheels and markers are placed in its
// local space, so the same constants serve any starting pose.
vehicle::VehicleController& build_test_car(engine::World& world, const TestCarOptions& o) {
    engine::Object& car = world.create_object("Test Car");
    car.transform().set_position(o.position);
    car.transform().set_euler_angles({0, o.heading, 0});
    box_part(world, car, "Body", kBodySize, kBodyAt);
    box_part(world, car, "Cabin", kCabinSize, kCabinAt);

    auto& rb = car.add_component<engine::Rigidbody>(kMass);
    rb.set_center_of_mass(kCenterOfMass);
    // Physics engines stop simulating a sleeping body, so a car left standing could otherwise miss
    // a later change in its wheel forces.
    rb.set_sleep_allowed(false);

    static const std::array<const char*, 4> kNames = {"Front Left", "Front Right", "Rear Left", "Rear Right"};
    std::vector<vehicle::VehicleWheel*> wheels;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The index carries the layout, so kNames must keep its order: i = 2 gives front false and
        // left true, the rear left wheel at (-0.9, 0.6, -1.3).
        const bool front = i < 2;
        const bool left = i % 2 == 0;
        engine::Object& w = world.create_object(kNames[i], &car);
        w.transform().set_local_position({left ? -kTrack : kTrack, kMountHeight, front ? kFrontAxle : kRearAxle});
        w.add_component<vehicle::WheelCollider>().radius = kWheelRadius;
        auto& wheel = w.add_component<vehicle::VehicleWheel>();
        // An empty object stands for the wheel's model, so the wheel still poses one.
        wheel.model = &world.create_object("Model", &w);
        wheel.can_steer = front;
        wheel.can_handbrake = !front;
        wheel.can_power = !front;
        wheels.push_back(&wheel);
    }

    struct Marker {
        const char* name;
        Vec3 at;
        vehicle::CameraMarker::Kind kind;
    };
    // Positions are local to the car with +z forward, as the front axle is at +1.35; the front
    // camera at 5.5 is well ahead of the body's end at 2.1.
    static const Marker kMarkers[] = {
        {"Hood Camera", {0, 1.2f, 0.9f}, vehicle::CameraMarker::Kind::Hood},
        {"Wheel Camera", {-1.2f, 0.55f, 1.9f}, vehicle::CameraMarker::Kind::Wheel},
        {"Top Camera", {0, 9.0f, -2.0f}, vehicle::CameraMarker::Kind::Top},
        {"Front Camera", {0, 1.1f, 5.5f}, vehicle::CameraMarker::Kind::Front},
    };
    for (const Marker& m : kMarkers) {
        if (!o.markers) continue;
        engine::Object& marker = world.create_object(m.name, &car);
        marker.transform().set_local_position(m.at);
        marker.add_component<vehicle::CameraMarker>(m.kind);
    }

    auto& controller = car.add_component<vehicle::VehicleController>();
    // The wheels are handed over in kNames order, after the controller has been added.
    controller.wheels.assign(wheels.begin(), wheels.end());
    controller.sounds = o.sounds;
    controller.can_control = true;
    return controller;
}

}  // namespace testing_support

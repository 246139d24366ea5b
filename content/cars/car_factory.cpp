// The generated car: boxes for body and cabin, cylinders for wheels, tuned for 1300 kg.
#include "content/cars/car_factory.hpp"

#include <array>
#include <memory>

#include "content/sounds/sound_bank.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/vehicle/camera_marker.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace content {

namespace {

using engine::Vec3;

engine::MaterialPtr material(std::string name, engine::Color c, float smooth = 0.4f) {
    auto m = std::make_shared<engine::Material>();
    m->name = std::move(name);
    m->color = c;
    m->smoothness = smooth;
    return m;
}

void model(engine::Object& o, engine::MeshPtr mesh, engine::MaterialPtr mat) {
    o.add_component<engine::MeshRenderer>(std::move(mesh), std::vector<engine::MaterialPtr>{std::move(mat)});
}

constexpr float kWheelRadius = 0.34f;
constexpr float kMountHeight = 0.6f;
constexpr float kTrack = 0.9f;
constexpr float kFrontAxle = 1.35f, kRearAxle = -1.3f;

}  // namespace

vehicle::VehicleSounds car_sound_set() {
    const SoundBank& bank = SoundBank::get();
    vehicle::VehicleSounds s;
    s.engine_on = bank.engine_drive;
    s.engine_off = bank.engine_drive;
    s.idle = bank.engine_idle;
    s.engine_start = bank.engine_idle;
    s.reversing = bank.engine_idle;
    s.gear_shift = bank.gear_shift;
    s.turbo = bank.turbo;
    s.blow_off = bank.turbo;
    s.nitro = bank.nitro;
    s.crash = bank.crash;
    s.skid = bank.skid;
    return s;
}

vehicle::VehicleController& build_car(engine::World& world, const CarOptions& o) {
    engine::Object& car = world.create_object(o.name);
    car.set_tag("Player");
    car.transform().set_position(o.position);
    car.transform().set_euler_angles({0, o.heading, 0});

    auto paint = material("Car Paint", o.paint, 0.7f);
    auto glass = material("Car Glass", {0.12f, 0.16f, 0.2f, 1}, 0.9f);
    auto tyre = material("Tyre", {0.08f, 0.08f, 0.08f, 1}, 0.1f);

    engine::Object& body = world.create_object("Body", &car);
    body.transform().set_local_position({0, 0.72f, 0});
    model(body, engine::mesh_factory::box({1.6f, 0.55f, 4.2f}), paint);
    body.add_component<engine::BoxCollider>(Vec3{1.6f, 0.55f, 4.2f});
    engine::Object& cabin = world.create_object("Cabin", &car);
    cabin.transform().set_local_position({0, 1.18f, -0.25f});
    model(cabin, engine::mesh_factory::box({1.5f, 0.42f, 2.0f}), glass);
    cabin.add_component<engine::BoxCollider>(Vec3{1.5f, 0.42f, 2.0f});

    auto& rb = car.add_component<engine::Rigidbody>(1300.0f);
    rb.set_center_of_mass({0, 0.5f, 0.05f});
    rb.set_sleep_allowed(false);

    static const std::array<const char*, 4> kNames = {"FL_WHEEL", "FR_WHEEL", "RL_WHEEL", "RR_WHEEL"};
    std::vector<vehicle::VehicleWheel*> wheels;
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        const bool left = i % 2 == 0;
        engine::Object& w = world.create_object(kNames[static_cast<std::size_t>(i)], &car);
        w.set_tag(kNames[static_cast<std::size_t>(i)]);
        w.transform().set_local_position({left ? -kTrack : kTrack, kMountHeight, front ? kFrontAxle : kRearAxle});
        auto& collider = w.add_component<vehicle::WheelCollider>();
        collider.radius = kWheelRadius;
        engine::Object& m = world.create_object("Model", &w);
        model(m, engine::mesh_factory::wheel(kWheelRadius, 0.26f), tyre);
        auto& wheel = w.add_component<vehicle::VehicleWheel>();
        wheel.model = &m;
        wheel.can_steer = front;
        wheel.can_handbrake = !front;
        wheel.can_power =
            o.drive == DriveType::All || (front ? o.drive == DriveType::Front : o.drive == DriveType::Rear);
        wheels.push_back(&wheel);
    }

    if (o.markers) {
        auto marker = [&](const char* name, Vec3 at, vehicle::CameraMarker::Kind kind) {
            engine::Object& m = world.create_object(name, &car);
            m.transform().set_local_position(at);
            m.add_component<vehicle::CameraMarker>(kind);
        };
        marker("Hood Camera", {0, 1.2f, 0.9f}, vehicle::CameraMarker::Kind::Hood);
        marker("Wheel Camera", {-1.2f, 0.55f, 1.9f}, vehicle::CameraMarker::Kind::Wheel);
        marker("Top Camera", {0, 9.0f, -2.0f}, vehicle::CameraMarker::Kind::Top);
        marker("Front Camera", {0, 1.1f, 5.5f}, vehicle::CameraMarker::Kind::Front);
    }

    auto& controller = car.add_component<vehicle::VehicleController>();
    controller.wheels.assign(wheels.begin(), wheels.end());
    controller.sounds = o.sounds;
    controller.can_control = o.player;
    return controller;
}

}  // namespace content

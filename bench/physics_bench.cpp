// Physics and car costs: one physics step with one car among 300 bodies (most of them static),
// and one frame of the car's hooks and accessories.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/cars/car_factory.hpp"
#include "game/level/Vehicle_Hooks.hpp"
#include "game/props/Camra_NearClipping.hpp"
#include "game/props/Car_Spoiler_Animation.hpp"
#include "game/props/Steering_Rotate.hpp"
#include "game/props/Suspence.hpp"
#include "game/props/Wheel_Smoke_Manage.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/physics/sphere_collider.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/animation.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/vehicle/driver_animation.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace {

struct CarScene {
    engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
    engine::World world{prefs, std::make_unique<engine::FixedClock>(1.0f / 60.0f), 7};
    vehicle::VehicleController* car = nullptr;

    explicit CarScene(int statics, int dynamics) {
        vehicle::VehicleSettings::reset();
        vehicle::VehicleSettings::get().controller_type = vehicle::ControllerType::External;
        engine::Object& g = world.create_object("Ground");
        g.transform().set_position({0, -0.5f, 0});
        g.add_component<engine::BoxCollider>(engine::Vec3{600, 1, 600});
        for (int i = 0; i < statics; ++i) {
            engine::Object& o = world.create_object("Post " + std::to_string(i));
            o.transform().set_position(
                {-150.0f + static_cast<float>(i % 20) * 15, 1, -150.0f + static_cast<float>(i / 20) * 20});
            o.add_component<engine::BoxCollider>(engine::Vec3{1, 2, 1});
        }
        for (int i = 0; i < dynamics; ++i) {
            engine::Object& o = world.create_object("Crate " + std::to_string(i));
            o.transform().set_position(
                {20.0f + static_cast<float>(i % 5) * 1.2f, 0.5f, 60.0f + static_cast<float>(i / 5) * 1.2f});
            o.add_component<engine::BoxCollider>(engine::Vec3{1, 1, 1});
            o.add_component<engine::Rigidbody>(30.0f);
        }
        content::CarOptions options;
        options.position = {0, 0.3f, 0};
        car = &content::build_car(world, options);
        for (int i = 0; i < 120; ++i) world.step_frame();
        car->throttle_input = 0.5f;
        car->steer_input = 0.3f;
    }
};

void BM_PhysicsStepOneCar300Bodies(benchmark::State& state) {
    CarScene scene(280, 19);
    auto* physics = engine::PhysicsWorld::of(scene.world);
    const float dt = scene.world.time().fixed_delta_time();
    for (auto _ : state) {
        physics->step(dt);
        physics->deliver_events();
    }
    state.counters["bodies"] = static_cast<double>(physics->collider_count());
}
BENCHMARK(BM_PhysicsStepOneCar300Bodies);

void BM_CarHooksAndAccessoriesFrame(benchmark::State& state) {
    CarScene scene(0, 0);
    engine::World& world = scene.world;
    game::Vehicle_Hooks::install();
    scene.prefs.set_int("MODE_TYPE", 1);
    auto& car = *scene.car;
    for (auto* wheel : car.wheels) wheel->object().add_component<game::Suspence>();
    car.object().add_component<game::Wheel_Smoke_Manage>();
    engine::Object& spoiler = world.create_object("Spoiler", &car.object());
    auto& anim = spoiler.add_component<engine::Animation>();
    anim.add_clip("SP_Open", {0.5f, false, {}});
    anim.add_clip("SP_Close", {0.5f, false, {}});
    spoiler.add_component<game::Car_Spoiler_Animation>();
    engine::Object& wheel_model = world.create_object("Steering Wheel", &car.object());
    wheel_model.add_component<game::Steering_Rotate>();
    engine::Object& driver = world.create_object("Driver", &car.object());
    driver.add_component<vehicle::DriverAnimation>();
    engine::Object& cam = world.create_object("Main Camera");
    cam.add_component<engine::Camera>();
    cam.add_component<game::Camra_NearClipping>();
    cam.add_component<vehicle::VehicleCamera>().player_car = &car;
    world.step_frame();
    // The frame with everything (physics included) minus the same frame without the hooks.
    for (auto _ : state) world.step_frame();
    vehicle::set_hooks(nullptr);
}
BENCHMARK(BM_CarHooksAndAccessoriesFrame);

void BM_CarFrameWithoutHooksOrAccessories(benchmark::State& state) {
    CarScene scene(0, 0);
    for (auto _ : state) scene.world.step_frame();
}
BENCHMARK(BM_CarFrameWithoutHooksOrAccessories);

}  // namespace

// The sandbox scene's objects.
#include "content/sandbox/sandbox_scene.hpp"

#include <memory>
#include <string>

#include "content/cars/car_factory.hpp"
#include "content/scenes/driving_setup.hpp"
#include "content/sounds/sound_bank.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/cylinder_collider.hpp"
#include "platform/engine/physics/mesh_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/vehicle/camera_marker.hpp"

namespace content {

namespace {

using engine::Vec3;

// Lays out a driving ground from simple meshes, then hands over to build_player_driving for the
// car, camera and buttons. sandbox_scene gives the scene loader two steps: prepare_sandbox, which
// touches the sound bank and reports progress, and build_sandbox, which only calls
// build_practice_ground. Another scene can call build_practice_ground directly, as it needs
// nothing but a world. draw only makes an object visible; whatever the car should hit gets its
// collider separately.
engine::MaterialPtr material(std::string name, engine::Color c) {
    auto m = std::make_shared<engine::Material>();
    m->name = std::move(name);
    m->color = c;
    return m;
}

void draw(engine::Object& o, engine::MeshPtr mesh, engine::MaterialPtr mat) {
    o.add_component<engine::MeshRenderer>(std::move(mesh), std::vector<engine::MaterialPtr>{std::move(mat)});
}

std::shared_ptr<engine::SceneAssets> prepare_sandbox(engine::LoadProgress& progress) {
    // Called for its effect alone, so work done on the bank's first use falls in loading and not
    // in building the scene.
    SoundBank::get();
    progress.report(1.0f);
    return nullptr;
}

}  // namespace

void build_practice_ground(engine::World& world) {
    engine::Object& sun = world.create_object("Sun");
    sun.transform().set_euler_angles({50, -30, 0});
    sun.add_component<engine::DirectionalLight>();

    auto asphalt = std::make_shared<engine::PhysicMaterial>();
    asphalt->name = "Asphalt";
    engine::Object& ground = world.create_object("Ground");
    draw(ground, engine::mesh_factory::plane(400, 400, 40), material("Asphalt", {0.32f, 0.33f, 0.35f, 1}));
    engine::Object& slab = world.create_object("Ground Slab", &ground);
    // The drawn plane has no collider. This slab, 1 m thick and lowered by half of that, puts its
    // top at 0, level with the plane.
    slab.transform().set_local_position({0, -0.5f, 0});
    slab.add_component<engine::BoxCollider>(Vec3{400, 1, 400}).set_material(asphalt);

    engine::Object& ramp = world.create_object("Ramp");
    ramp.transform().set_position({0, 0, 40});
    auto ramp_mesh = engine::mesh_factory::ramp({8, 2.5f, 14});
    // The mesh is passed as a copy of the pointer, not moved, because the collider below needs it
    // too.
    draw(ramp, ramp_mesh, material("Ramp", {0.85f, 0.6f, 0.2f, 1}));
    ramp.add_component<engine::MeshCollider>(ramp_mesh).set_material(asphalt);

    auto crate = engine::mesh_factory::box({1, 1, 1});
    auto crate_mat = material("Crate", {0.6f, 0.42f, 0.25f, 1});
    for (int i = 0; i < 12; ++i) {
        engine::Object& b = world.create_object("Box " + std::to_string(i + 1));
        // Three layers of four, with 0.1 m between neighbours: i = 5 is column 1, layer 1, so x =
        // -10.9 and y = 1.5. The lowest centres are at 0.5, so those boxes rest on the ground.
        b.transform().set_position({-12.0f + static_cast<float>(i % 4) * 1.1f, 0.5f + static_cast<float>(i / 4), 25});
        draw(b, crate, crate_mat);
        b.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
        b.add_component<engine::Rigidbody>(30.0f);
    }

    engine::Object& pole = world.create_object("Light Pole");
    pole.set_tag("Light_POLE");
    // The pole is 6 m tall and placed by its centre, so a height of 3 stands it on the ground.
    pole.transform().set_position({8, 3, 20});
    draw(pole, engine::mesh_factory::cylinder(0.15f, 6), material("Pole", {0.5f, 0.5f, 0.55f, 1}));
    pole.add_component<engine::CylinderCollider>(0.15f, 6.0f);
    // A kinematic body is not moved by hits or gravity, so the pole stands until something clears
    // the flag.
    pole.add_component<engine::Rigidbody>(80.0f).set_is_kinematic(true);

    engine::Object& roadside = world.create_object("Roadside Camera");
    roadside.transform().set_position({10, 2.5f, 30});
    roadside.add_component<vehicle::CameraMarker>(vehicle::CameraMarker::Kind::Roadside);

    CarOptions options;
    options.position = {0, 0.3f, 0};
    options.sounds = car_sound_set();
    build_player_driving(world, options);
}

namespace {

void build_sandbox(engine::World& world, engine::SceneAssets*) {
    build_practice_ground(world);
}

}  // namespace

engine::SceneDefinition sandbox_scene() {
    return {prepare_sandbox, build_sandbox};
}

}  // namespace content

// The sandbox scene's objects.
#include "content/sandbox/sandbox_scene.hpp"

#include <memory>
#include <string>

#include "content/cars/car_factory.hpp"
#include "content/pictures/picture_book.hpp"
#include "content/sounds/sound_bank.hpp"
#include "game/level/Vehicle_Hooks.hpp"
#include "game/props/Camra_NearClipping.hpp"
#include "game/props/Suspence.hpp"
#include "game/props/Wheel_Smoke_Manage.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/cylinder_collider.hpp"
#include "platform/engine/physics/mesh_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "platform/vehicle/camera_marker.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/touch_drive_panel.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace content {

namespace layout = engine::layout;

namespace {

using engine::Vec3;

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
    SoundBank::get();
    progress.report(1.0f);
    return nullptr;
}

// A round, see-through pedal or steering button with its caption.
vehicle::TouchButton& drive_button(engine::World& world, engine::Object& canvas, const char* name, engine::Vec2 anchor,
                                   engine::Vec2 offset, const char* caption, ButtonColor color) {
    auto& img = layout::widget<engine::Image>(world, name, &canvas, layout::at(anchor, offset, {130, 130}));
    img.set_picture(PictureBook::get().round_button(color));
    img.set_color({1, 1, 1, 0.7f});
    auto& label = layout::widget<engine::Text>(world, "Caption", &img.object(), layout::fill(), caption, 30.0f);
    label.set_bold(true);
    label.set_receives_touches(false);
    img.object().add_component<engine::Button>();
    return img.object().add_component<vehicle::TouchButton>();
}

}  // namespace

void build_practice_ground(engine::World& world) {
    game::Vehicle_Hooks::install(world);
    world.service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::Touch;

    engine::Object& sun = world.create_object("Sun");
    sun.transform().set_euler_angles({50, -30, 0});
    sun.add_component<engine::DirectionalLight>();

    auto asphalt = std::make_shared<engine::PhysicMaterial>();
    asphalt->name = "Asphalt";
    engine::Object& ground = world.create_object("Ground");
    draw(ground, engine::mesh_factory::plane(400, 400, 40), material("Asphalt", {0.32f, 0.33f, 0.35f, 1}));
    engine::Object& slab = world.create_object("Ground Slab", &ground);
    slab.transform().set_local_position({0, -0.5f, 0});
    slab.add_component<engine::BoxCollider>(Vec3{400, 1, 400}).set_material(asphalt);

    engine::Object& ramp = world.create_object("Ramp");
    ramp.transform().set_position({0, 0, 40});
    auto ramp_mesh = engine::mesh_factory::ramp({8, 2.5f, 14});
    draw(ramp, ramp_mesh, material("Ramp", {0.85f, 0.6f, 0.2f, 1}));
    ramp.add_component<engine::MeshCollider>(ramp_mesh).set_material(asphalt);

    auto crate = engine::mesh_factory::box({1, 1, 1});
    auto crate_mat = material("Crate", {0.6f, 0.42f, 0.25f, 1});
    for (int i = 0; i < 12; ++i) {
        engine::Object& b = world.create_object("Box " + std::to_string(i + 1));
        b.transform().set_position({-12.0f + static_cast<float>(i % 4) * 1.1f, 0.5f + static_cast<float>(i / 4), 25});
        draw(b, crate, crate_mat);
        b.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
        b.add_component<engine::Rigidbody>(30.0f);
    }

    engine::Object& pole = world.create_object("Light Pole");
    pole.set_tag("Light_POLE");
    pole.transform().set_position({8, 3, 20});
    draw(pole, engine::mesh_factory::cylinder(0.15f, 6), material("Pole", {0.5f, 0.5f, 0.55f, 1}));
    pole.add_component<engine::CylinderCollider>(0.15f, 6.0f);
    pole.add_component<engine::Rigidbody>(80.0f).set_is_kinematic(true);

    engine::Object& roadside = world.create_object("Roadside Camera");
    roadside.transform().set_position({10, 2.5f, 30});
    roadside.add_component<vehicle::CameraMarker>(vehicle::CameraMarker::Kind::Roadside);

    CarOptions options;
    options.position = {0, 0.3f, 0};
    options.sounds = car_sound_set();
    auto& car = build_car(world, options);
    for (vehicle::VehicleWheel* wheel : car.wheels) wheel->object().add_component<game::Suspence>();
    auto& smoke = car.object().add_component<game::Wheel_Smoke_Manage>();
    engine::Object& smoke_obj = world.create_object("Wheel Smoke", &car.object());
    smoke_obj.add_component<engine::ParticleSystem>();
    smoke.WheelSmoke_Obj = &smoke_obj;
    smoke.WheelSmoke_arr = {&smoke_obj};

    engine::Object& cam = world.create_object("Main Camera");
    cam.transform().set_position({0, 3, -7});
    cam.add_component<engine::Camera>();
    cam.add_component<game::Camra_NearClipping>();
    auto& follow = cam.add_component<vehicle::VehicleCamera>();
    follow.player_car = &car;

    engine::Object& canvas = world.create_object("Canvas");
    auto& panel = canvas.add_component<vehicle::TouchDrivePanel>();
    panel.buttons.gas = &drive_button(world, canvas, "Gas", {1, 0}, {-90, 110}, "GAS", ButtonColor::Green);
    panel.buttons.brake = &drive_button(world, canvas, "Brake", {1, 0}, {-240, 90}, "BRAKE", ButtonColor::Red);
    panel.buttons.left = &drive_button(world, canvas, "Left", {0, 0}, {90, 100}, "\u25C0", ButtonColor::Grey);
    panel.buttons.right = &drive_button(world, canvas, "Right", {0, 0}, {240, 100}, "\u25B6", ButtonColor::Grey);
    panel.buttons.handbrake =
        &drive_button(world, canvas, "Handbrake", {1, 0}, {-90, 260}, "HAND", ButtonColor::Orange);
    panel.buttons.nitro = &drive_button(world, canvas, "Nitro", {1, 0}, {-240, 240}, "NITRO", ButtonColor::Blue);
    auto& cam_button =
        layout::widget<engine::Button>(world, "Camera", &canvas, layout::at({1, 1}, {-70, -70}, {90, 90}));
    cam_button.add_on_click([&panel] { panel.change_camera(); });
    auto& keys = canvas.add_component<vehicle::DesktopDriveKeys>();
    keys.buttons = panel.buttons;
    keys.camera_button = &cam_button;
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

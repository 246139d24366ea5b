// Building the player's car, the level's car templates, the following camera and the driving buttons.
#include "content/scenes/driving_setup.hpp"

#include <string>

#include "content/pictures/picture_book.hpp"
#include "game/level/Car_Reset.hpp"
#include "game/level/Vehicle_Hooks.hpp"
#include "game/props/Camra_NearClipping.hpp"
#include "game/props/Suspence.hpp"
#include "game/props/Wheel_Smoke_Manage.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/gamepad_drive.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/touch_drive_panel.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace content {

namespace layout = engine::layout;

namespace {

// A round, see-through pedal or steering button with its caption.
vehicle::TouchButton& drive_button(engine::World& world, engine::Object& canvas, const char* name, engine::Vec2 anchor,
                                   engine::Vec2 offset, const char* caption, ButtonColor color) {
    // Face, press and touch state all live on this one object; only the caption is a child.
    auto& img = layout::widget<engine::Image>(world, name, &canvas, layout::at(anchor, offset, {130, 130}));
    img.set_picture(PictureBook::get().round_button(color));
    img.set_color({1, 1, 1, 0.7f});
    auto& label = layout::widget<engine::Text>(world, "Caption", &img.object(), layout::fill(), caption, 30.0f);
    label.set_bold(true);
    // The caption fills the whole face, so it would catch the finger before the button if it took
    // touches.
    label.set_receives_touches(false);
    img.object().add_component<engine::Button>();
    return img.object().add_component<vehicle::TouchButton>();
}

}  // namespace

void fit_for_driving(engine::World& world, vehicle::VehicleController& car) {
    // Works on the wheels listed at this moment, so the car must be completely built before it is
    // passed in.
    for (vehicle::VehicleWheel* wheel : car.wheels) wheel->object().add_component<game::Suspence>();
    auto& smoke = car.object().add_component<game::Wheel_Smoke_Manage>();
    // A child of the car, so the smoke object moves with it and is removed with it.
    engine::Object& smoke_obj = world.create_object("Wheel Smoke", &car.object());
    smoke_obj.add_component<engine::ParticleSystem>();
    smoke.WheelSmoke_Obj = &smoke_obj;
    // The list holds the same single object as the field above, so both lead to one particle
    // system.
    smoke.WheelSmoke_arr = {&smoke_obj};
}

vehicle::VehicleCamera& build_follow_camera(engine::World& world, engine::Vec3 position, float heading,
                                            vehicle::VehicleController* car) {
    engine::Object& cam = world.create_object("Main Camera");
    const engine::Quat facing = engine::Quat::euler(0, heading, 0);
    // The offset is turned by the heading, so the camera starts 7 behind and 3 above the car
    // whichever way it faces. At heading 90 the car looks along +x and the offset becomes (-7, 3,
    // 0).
    cam.transform().set_position(position + facing.rotate({0, 3, -7}));
    cam.transform().set_rotation(facing);
    // A portrait screen sees the road as wide as a square one would, rather than the car alone.
    cam.add_component<engine::Camera>().keep_width_below_aspect = 1;
    cam.add_component<game::Camra_NearClipping>();
    auto& follow = cam.add_component<vehicle::VehicleCamera>();
    // May be null here: the level builds its camera before its car is spawned, and the car is then
    // set later.
    follow.player_car = car;
    return follow;
}

void register_car_templates(engine::World& world) {
    game::Vehicle_Hooks::install(world);
    for (int number : {1, 2}) {
        // Nothing is built yet; the function runs at each spawn. It copies the number, because the
        // loop variable is gone by then, and builds in the world it is handed.
        world.templates().add("Car_" + std::to_string(number), [number](engine::World& w) -> engine::Object& {
            CarOptions options;
            options.name = "Player Car";
            options.car = number;
            options.dressed = true;
            // The level controller hands the car to the player once it stands at its start.
            options.player = false;
            options.sounds = car_sound_set();
            auto& car = build_car(w, options);
            fit_for_driving(w, car);
            // Recovery is added to the level's cars here; build_player_driving adds none to its
            // own.
            car.object().add_component<game::Car_Reset>();
            return car.object();
        });
    }
}

vehicle::VehicleController& build_player_driving(engine::World& world, const CarOptions& options) {
    game::Vehicle_Hooks::install(world);
    // The setting belongs to the world and not to one car, and it matches the touch panel built
    // below.
    world.service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::Touch;
    auto& car = build_car(world, options);
    fit_for_driving(world, car);
    // Takes the car's own start position and heading, so the first frame already looks at it from
    // behind.
    build_follow_camera(world, options.position, options.heading, &car);

    engine::Object& canvas = world.create_object("Canvas");
    auto& panel = canvas.add_component<vehicle::TouchDrivePanel>();
    // Offsets are from the screen's corner to the button's centre. At 130 wide, a centre 90 from
    // the side leaves 25 to the edge, and the next one at 240 leaves a gap of 20. Handbrake and
    // nitro stand 150 above gas and brake, which again leaves 20.
    panel.buttons.gas = &drive_button(world, canvas, "Gas", {1, 0}, {-90, 110}, "GAS", ButtonColor::Green);
    panel.buttons.brake = &drive_button(world, canvas, "Brake", {1, 0}, {-240, 90}, "BRAKE", ButtonColor::Red);
    panel.buttons.left = &drive_button(world, canvas, "Left", {0, 0}, {90, 100}, "\u25C0", ButtonColor::Grey);
    panel.buttons.right = &drive_button(world, canvas, "Right", {0, 0}, {240, 100}, "\u25B6", ButtonColor::Grey);
    panel.buttons.handbrake =
        &drive_button(world, canvas, "Handbrake", {1, 0}, {-90, 260}, "HAND", ButtonColor::Orange);
    panel.buttons.nitro = &drive_button(world, canvas, "Nitro", {1, 0}, {-240, 240}, "NITRO", ButtonColor::Blue);
    auto& cam_button =
        layout::widget<engine::Button>(world, "Camera", &canvas, layout::at({1, 1}, {-70, -70}, {90, 90}));
    // The captured reference holds because the button is a child of the canvas that carries the
    // panel, so it goes when the panel goes.
    cam_button.add_on_click([&panel] { panel.change_camera(); });
    auto& keys = canvas.add_component<vehicle::DesktopDriveKeys>();
    // The keys get the button itself, so the camera key and a touch end in the same click handler.
    keys.camera_button = &cam_button;
    canvas.add_component<vehicle::GamepadDrive>();
    return car;
}

}  // namespace content

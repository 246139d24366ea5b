// Assembling the level scene.
#include "content/scenes/play_area_scene.hpp"

#include "content/courses/level_scene.hpp"
#include "content/pictures/picture_book.hpp"
#include "content/scenes/driving_setup.hpp"
#include "content/scenes/level_screens.hpp"
#include "content/sounds/sound_bank.hpp"
#include "game/level/PlayArea.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace content {

namespace {

std::shared_ptr<engine::SceneAssets> prepare_play_area(engine::LoadProgress& progress) {
    SoundBank::get();
    PictureBook::get();
    return prepare_courses(progress);
}

void build_play_area(engine::World& world, engine::SceneAssets* prepared) {
    build_courses(world, prepared);
    register_car_templates(world);
    // The level is driven through its touch panel (and the desktop keys that press it).
    world.service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::Touch;
    // The controller hands the camera the car it spawns.
    build_follow_camera(world, {0, 0.3f, 0}, 0, nullptr);

    engine::Object& level = world.create_object("PlayArea");
    auto& play = level.add_component<game::PlayArea>();
    play.Selected_Car = {"Car_1", "Car_2"};
    build_level_screens(world, play);
}

}  // namespace

engine::SceneDefinition play_area_scene() {
    return {prepare_play_area, build_play_area};
}

}  // namespace content

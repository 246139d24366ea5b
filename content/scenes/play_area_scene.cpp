// Assembling the level scene.
#include "content/scenes/play_area_scene.hpp"

#include "content/courses/level_scene.hpp"
#include "content/menu/showroom.hpp"
#include "content/pictures/picture_book.hpp"
#include "content/prefabs/prefab_library.hpp"
#include "content/scenes/driving_setup.hpp"
#include "content/scenes/level_screens.hpp"
#include "content/scenes/level_services.hpp"
#include "content/sounds/sound_bank.hpp"
#include "game/garage/Selected_Parter.hpp"
#include "game/level/PlayArea.hpp"
#include "game/props/Character_Animation.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/animation.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace content {

namespace {

// The level the player chose is read on the main thread when the load starts; its course is
// then prepared off it with the sounds and pictures.
engine::SceneDefinition::Preparation plan_play_area(engine::World& world) {
    const int level = world.prefs().get_int(game::keys::LVL_NO);
    return [level](engine::LoadProgress& progress) {
        SoundBank::get();
        PictureBook::get();
        return prepare_course_libraries(progress, level);
    };
}

// The partner chosen in the garage waits beside the current course's goal, past its right-hand
// wall, facing the way the car comes in and waving it home.
void place_partner(engine::World& world) {
    engine::Object* goal = world.find("Goal");
    engine::Object* pad = goal ? goal->find_child("Pad") : nullptr;
    auto* area = pad ? pad->get_component<engine::BoxCollider>() : nullptr;
    if (!area) return;
    engine::Object& spot = world.create_object("Partner_Spot", goal);
    // Beyond the bay's wall, a third of the way along the pad, turned a little towards the road.
    spot.transform().set_local_position({area->size().x / 2 + 1.8f, 0, area->size().z / 3});
    spot.transform().set_local_euler_angles({0, 200, 0});
    auto& chooser = spot.add_component<game::Selected_Parter>();
    for (int p = 1; p <= 3; ++p) {
        engine::Object& figure = build_partner_figure(world, p, &spot);
        add_bystander_clips(figure.add_component<engine::Animation>());
        figure.add_component<game::Character_Animation>().Mitting = true;
        figure.set_active(false);
        chooser.All_Character.emplace_back(&figure);
    }
}

void build_play_area(engine::World& world, engine::SceneAssets* prepared) {
    ensure_level_services(world);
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
    place_partner(world);
}

}  // namespace

engine::SceneDefinition play_area_scene() {
    engine::SceneDefinition scene;
    scene.plan = plan_play_area;
    scene.build = build_play_area;
    return scene;
}

}  // namespace content

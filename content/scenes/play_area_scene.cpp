#include "content/scenes/play_area_scene.hpp"

#include <string>

#include "content/scenes/ui_layout.hpp"
#include "content/sounds/sound_bank.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/text.hpp"

namespace content {

namespace {

std::shared_ptr<engine::SceneAssets> prepare_play_area(engine::LoadProgress& progress) {
    SoundBank::get();
    progress.report(1.0f);
    return nullptr;
}

void build_play_area(engine::World& world, engine::SceneAssets*) {
    world.create_object("Main Camera");
    engine::Object& canvas = world.create_object("Canvas");
    int level = world.prefs().get_int(game::keys::LVL_NO);
    layout::widget<engine::Text>(world, "Level_Title", &canvas, layout::at({0.5f, 0.9f}, {}, {600, 80}),
                                 "LEVEL " + std::to_string(level), 56.0f);
}

}  // namespace

engine::SceneDefinition play_area_scene() { return {prepare_play_area, build_play_area}; }

}  // namespace content

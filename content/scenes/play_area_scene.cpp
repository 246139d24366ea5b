#include "content/scenes/play_area_scene.hpp"

#include <string>

#include "content/courses/level_scene.hpp"
#include "content/pictures/picture_book.hpp"
#include "content/scenes/level_music_cue.hpp"
#include "content/sounds/sound_bank.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"

namespace content {

namespace layout = engine::layout;

namespace {

std::shared_ptr<engine::SceneAssets> prepare_play_area(engine::LoadProgress& progress) {
    SoundBank::get();
    PictureBook::get();
    return prepare_courses(progress);
}

// The ten courses with the current one shown, the level's title, and the home button that goes
// straight back to the menu, as the driving controls' home button does.
void build_play_area(engine::World& world, engine::SceneAssets* prepared) {
    build_courses(world, prepared);
    engine::Object& hud = world.create_object("Level_HUD");
    hud.add_component<LevelMusicCue>();
    int level = world.prefs().get_int(game::keys::LVL_NO);
    auto& title = layout::widget<engine::Text>(world, "Level_Title", &hud, layout::at({0.5f, 1}, {0, -50}, {600, 80}),
                                               "LEVEL " + std::to_string(level), 56.0f);
    title.set_bold(true);
    title.set_receives_touches(false);
    auto& home = layout::widget<engine::Button>(world, "BT_Home", &hud, layout::at({0, 1}, {70, -70}, {96, 96}));
    auto& face = layout::widget<engine::Image>(world, "Face", &home.object(), layout::fill());
    face.set_picture(PictureBook::get().icon(Icon::Home));
    home.add_on_click([&world] { world.scenes().load("Splash"); });
}

}  // namespace

engine::SceneDefinition play_area_scene() {
    return {prepare_play_area, build_play_area};
}

}  // namespace content

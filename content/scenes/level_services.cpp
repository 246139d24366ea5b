// The sound manager and ad controller of a level opened without the menu.
#include "content/scenes/level_services.hpp"

#include "content/scenes/ads_objects.hpp"
#include "content/scenes/sound_object.hpp"
#include "game/ads/AdsController.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/saved_state/first_run_blocks.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace content {

void ensure_level_services(engine::World& world) {
    if (!world.find("SOUND")) {
        // A fresh save has no volumes yet: the menu's first-run block gives them, but not its level 1.
        engine::PreferenceStore& prefs = world.prefs();
        const int level = prefs.get_int(game::keys::LVL_NO);
        if (game::first_run::menu_block(prefs) && level >= 1) prefs.set_int(game::keys::LVL_NO, level);
        engine::Object& sound = build_sound_object(world);
        // As the menu sets them: the music follows its own volume, not the effects'.
        if (auto* manager = sound.get_component<game::Sound_Manager>()) {
            if (manager->BG_Sound) manager->BG_Sound->set_ignore_listener_volume(true);
            if (manager->Playarea_BG) manager->Playarea_BG->set_ignore_listener_volume(true);
        }
    }
    if (!game::AdsController::instance) build_ad_controller(world);
}

}  // namespace content

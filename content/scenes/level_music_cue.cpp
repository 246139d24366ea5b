// Level music at the start of a level.
#include "content/scenes/level_music_cue.hpp"

#include "game/audio/Sound_Manager.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace content {

void LevelMusicCue::start() {
    if (prefs().get_int(game::keys::MUSIC) != 0) return;
    if (auto* sound = game::Sound_Manager::on_sound_object(*this)) sound->PlayareaBG_Sound();
}

}  // namespace content

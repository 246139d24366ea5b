// The sound manager's music volumes, effects, single copy and free-coin countdown.
#include "game/audio/Sound_Manager.hpp"

#include <algorithm>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game {

// Plays the game's music and effects from one manager that outlives scene changes, and steps a
// stored free-coin countdown. Menu and level music are switched mainly by volume: starting one
// silences the other, and a fade lowers both together. Every method that sets music volume first
// ends a running fade, since the fade would otherwise overwrite the new volume on its next frame.
// Effects share one path that checks the sound setting.
Sound_Manager* Sound_Manager::instance = nullptr;

namespace {
// Both factors scale the player's stored music volume: at a setting of 0.5 the menu music plays at
// 0.35 and the level music at 0.15.
constexpr float kMenuMusicFactor = 0.7f;
constexpr float kLevelMusicFactor = 0.3f;
constexpr int kFreeCoinSeconds = 300;
}  // namespace

Sound_Manager* Sound_Manager::on_sound_object(const engine::Component& asker) {
    engine::Object* sound = asker.find("SOUND");
    return sound ? sound->get_component<Sound_Manager>() : nullptr;
}

void Sound_Manager::awake() {
    if (instance == nullptr) {
        instance = this;
        object().keep_across_scene_loads();
    } else if (instance != this) {
        // The duplicate never takes the instance pointer, so its on_destroy leaves the survivor
        // registered.
        world().destroy(object());
    }
}

void Sound_Manager::start() {
    BG_Play();
}

void Sound_Manager::on_destroy() {
    // This is a plain pointer, so it must be cleared here or it would dangle; a null value also
    // lets the next manager take over in awake.
    if (instance == this) instance = nullptr;
}

void Sound_Manager::BG_Play() {
    end_fade();
    if (BG_Sound) BG_Sound->set_volume(kMenuMusicFactor * prefs().get_float(keys::MUSIC_VOLUME));
    if (Playarea_BG) Playarea_BG->set_volume(0);
}

void Sound_Manager::BG_Stop() {
    end_fade();
    if (BG_Sound) BG_Sound->set_volume(0);
}

void Sound_Manager::PlayareaBG_Sound() {
    end_fade();
    // A stored 0 means music is on. The clip list must be non-empty before an index is drawn from
    // its size.
    if (prefs().get_int(keys::MUSIC) == 0 && Playarea_BG && !Playarea_Clip.empty()) {
        int pick = world().random().range(0, static_cast<int>(Playarea_Clip.size()));
        Playarea_BG->set_clip(Playarea_Clip[static_cast<std::size_t>(pick)]);
        Playarea_BG->play();
        Playarea_BG->set_volume(kLevelMusicFactor * prefs().get_float(keys::MUSIC_VOLUME));
    }
    // Runs even when level music is off or has no clip, so the menu music falls silent in a level
    // either way.
    BG_Stop();
}

void Sound_Manager::Music_FadeOut() {
    // Ending an earlier fade first keeps two routines from setting the same volumes; the new one
    // starts from wherever the old one stopped.
    end_fade();
    fade_ = start_routine(music_fade());
}

void Sound_Manager::end_fade() {
    if (fade_.running()) stop_routine(fade_);
    fade_ = {};
}

// Scales both starting volumes by the share of time left. From a menu volume of 0.6, a first frame
// of 0.25 seconds leaves a share of 0.75 and a volume of 0.45.
engine::Routine Sound_Manager::music_fade() {
    const float menu_from = BG_Sound ? BG_Sound->volume() : 0.0f;
    const float level_from = Playarea_BG ? Playarea_BG->volume() : 0.0f;
    // Real time: the end of a level may stop the game's clock.
    for (float left = kMusicFadeSeconds; left > 0;) {
        co_await engine::next_frame();
        left -= time().unscaled_delta_time();
        // The last frame usually overshoots: 0.01 seconds left minus a 0.02 second frame gives
        // -0.01, which is clamped so that the volume ends at exactly 0.
        const float share = std::max(left, 0.0f) / kMusicFadeSeconds;
        if (BG_Sound) BG_Sound->set_volume(menu_from * share);
        if (Playarea_BG) Playarea_BG->set_volume(level_from * share);
    }
}

bool Sound_Manager::effects_on() const {
    // The setting is stored inverted: 0 means effects are on, any other value mutes them.
    return prefs().get_int(keys::SOUND) == 0;
}

void Sound_Manager::play_effect(engine::AudioSource* source) {
    if (source && effects_on()) source->play();
}

void Sound_Manager::BT_CLICK_Sound() {
    play_effect(BT_Sound);
}
void Sound_Manager::Alert_Open_Sound() {
    play_effect(BT_Sound_2);
}
void Sound_Manager::BT_BUY_CLICK_Sound() {
    play_effect(BT_Buy_Sound);
}
void Sound_Manager::LVL_Complete_Sound() {
    play_effect(LVL_Complete);
}
void Sound_Manager::GameOver_Sound() {
    play_effect(GAME_OVER);
}
void Sound_Manager::ClockAlert_Sound() {
    play_effect(Clock);
}
void Sound_Manager::CoinCollect_Sound() {
    play_effect(Coin_Collect);
}

void Sound_Manager::CarHorn_Sound() {
    // A horn that is still sounding is left to finish, so repeated calls do not trigger it again.
    if (CarHorn && !CarHorn->is_playing()) play_effect(CarHorn);
}

void Sound_Manager::FreeCoin_Disable() {
    start_routine(Coin_WaitDelay());
    prefs().set_int(keys::FREECOIN_ENABLE_TIME, kFreeCoinSeconds);
}

// Each step rereads the stored value, takes one off and starts the next step. At 1 it stores 0 and
// starts a final step, which finds nothing left and ends the chain.
engine::Routine Sound_Manager::Coin_WaitDelay() {
    co_await engine::wait_seconds(1.0f);
    int left = prefs().get_int(keys::FREECOIN_ENABLE_TIME);
    if (left <= 0) co_return;
    prefs().set_int(keys::FREECOIN_ENABLE_TIME, left - 1);
    start_routine(Coin_WaitDelay());
}

}  // namespace game

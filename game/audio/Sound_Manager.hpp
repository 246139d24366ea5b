#pragma once
// The one sound manager: menu and level music and the interface and event sounds, on the
// object "SOUND" that survives every scene change. A second copy, brought by a reloaded menu
// scene, removes itself.

#include <vector>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/core/routine.hpp"

namespace game {

class Sound_Manager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> BG_Sound;
    engine::Ref<engine::AudioSource> BT_Sound;
    engine::Ref<engine::AudioSource> BT_Sound_2;
    engine::Ref<engine::AudioSource> BT_Buy_Sound;
    engine::Ref<engine::AudioSource> LVL_Complete;
    engine::Ref<engine::AudioSource> GAME_OVER;
    engine::Ref<engine::AudioSource> Clock;
    engine::Ref<engine::AudioSource> CarHorn;
    engine::Ref<engine::AudioSource> Coin_Collect;
    static Sound_Manager* instance;
    engine::Ref<engine::AudioSource> Playarea_BG;
    // Level music; one is picked at random each time the level music starts. With none given
    // the level stays silent.
    std::vector<engine::ClipPtr> Playarea_Clip;

    // The manager found through the object "SOUND", or null when there is none.
    static Sound_Manager* on_sound_object(const engine::Component& asker);

    void awake() override;
    void start() override;
    void on_destroy() override;

    void BG_Play();
    void BG_Stop();
    void PlayareaBG_Sound();
    void BT_CLICK_Sound();
    void Alert_Open_Sound();
    void BT_BUY_CLICK_Sound();
    void LVL_Complete_Sound();
    void GameOver_Sound();
    void ClockAlert_Sound();
    void CarHorn_Sound();
    void CoinCollect_Sound();
    void FreeCoin_Disable();
    engine::Routine Coin_WaitDelay();
    // Takes the menu and level music down to silence over kMusicFadeSeconds of real time, as a
    // level ends: a volume cut in one step clicks. Music started again meanwhile (a continue, a
    // restart, the menu) ends the fade where it stands.
    static constexpr float kMusicFadeSeconds = 1.0f;
    void Music_FadeOut();
    bool music_fading() const { return fade_.running(); }

private:
    engine::Routine music_fade();
    // Ends a fade under way: the music's volume is being set anew.
    void end_fade();
    engine::RoutineHandle fade_;

    bool effects_on() const;
    void play_effect(engine::AudioSource* source);
};

}  // namespace game

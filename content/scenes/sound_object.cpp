// Building the surviving object "SOUND" with its manager and sources.
#include "content/scenes/sound_object.hpp"

#include "content/sounds/sound_bank.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "platform/engine/core/world.hpp"

namespace content {

engine::Object& build_sound_object(engine::World& world) {
    const SoundBank& bank = SoundBank::get();
    engine::Object& o = world.create_object("SOUND");
    // The manager comes first: a second copy removes itself before its sources wake.
    auto& m = o.add_component<game::Sound_Manager>();
    auto source = [&o](const engine::ClipPtr& clip, bool loop = false, bool play_on_awake = false) {
        return &o.add_component<engine::AudioSource>(clip, 1.0f, loop, play_on_awake);
    };
    m.BG_Sound = source(bank.menu_music, true, true);
    m.BT_Sound = source(bank.click);
    m.BT_Sound_2 = source(bank.alert);
    m.BT_Buy_Sound = source(bank.purchase);
    m.LVL_Complete = source(bank.level_complete);
    m.GAME_OVER = source(bank.game_over);
    m.Clock = source(bank.clock);
    m.CarHorn = source(bank.horn);
    m.Coin_Collect = source(bank.pickup);
    m.Playarea_BG = source(nullptr, true);
    m.Playarea_Clip = bank.level_music;
    return o;
}

}  // namespace content

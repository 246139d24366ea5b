// The loading screen's picture sequence, count and held background load.
#include "game/front_end/Loading_Script.hpp"

#include <string>

#include "game/audio/Sound_Manager.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/scene_names.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/tween/tween.hpp"

namespace game {

namespace {
// Five waits of this length show pictures 1 to 5, about one second before the count begins.
constexpr float kPictureSeconds = 0.2f;
// 99 steps of this length make the count last at least 1.98 s, however quickly the scene loads.
constexpr float kCountSeconds = 0.02f;
constexpr int kLastPicture = 5;
constexpr float kLastCount = 99;
}  // namespace

void Loading_Script::start() {
    // Returns game time to normal speed, whatever scale was set before this screen.
    world().time().set_time_scale(1);
    if (prefs().get_int(keys::MUSIC) == 0) {
        world().audio().set_listener_volume(1);
        if (auto* sound = Sound_Manager::on_sound_object(*this)) sound->BG_Play();
    }
    // CHK_HOME at 1 sends the player home; any other value leads to the level.
    const scenes::Scene destination = prefs().get_int(keys::CHK_HOME) == 1
                                          ? scenes::way(scenes::Loading, scenes::Exit::Home)
                                          : scenes::way(scenes::Loading, scenes::Exit::Level);
    async = world().scenes().load_async(destination);
    // The request is used up once read, so the next loading screen goes to a level unless home is
    // asked for again.
    prefs().set_int(keys::CHK_HOME, 0);
    // The car waits through the pictures and starts with the count.
    set_car_motion(false);
    start_routine(LoadNewScene2());
    // Holds the loaded scene back until LoadNewScene reaches the last count; without this it could
    // appear in the middle of the sequence.
    async->set_allow_scene_activation(false);
}

// The text drops the fraction and the bar takes a share of 1, so a count of 45 reads "45%" and
// fills 0.45.
void Loading_Script::update() {
    if (Count_TXT) Count_TXT->set_text(std::to_string(static_cast<int>(counter)) + "%");
    if (Fill_Bar) Fill_Bar->set_fill_amount(counter / 100.0f);
}

// One picture step per routine. Each run starts its successor, and the run that brings TEMP to 5
// hands over to the count instead.
engine::Routine Loading_Script::LoadNewScene2() {
    co_await engine::wait_seconds(kPictureSeconds);
    TEMP += 1;
    auto index = static_cast<std::size_t>(TEMP);
    // An index past the end leaves the current picture up, and TEMP still advances, so a short
    // list does not stall the sequence.
    if (Load_RAW && index < Texture_IMG.size()) Load_RAW->set_texture(Texture_IMG[index]);
    if (TEMP < kLastPicture) {
        start_routine(LoadNewScene2());
    } else {
        set_car_motion(true);
        start_routine(LoadNewScene());
    }
}

// Steps the count by one per run in the same chained way; at 99 it lets the scene in and starts no
// further run.
engine::Routine Loading_Script::LoadNewScene() {
    co_await engine::wait_seconds(kCountSeconds);
    counter += 1;
    if (counter >= kLastCount) {
        if (async) async->set_allow_scene_activation(true);
    } else {
        start_routine(LoadNewScene());
    }
}

void Loading_Script::set_car_motion(bool playing) {
    if (!MoveCar_Obj) return;
    auto* motion = MoveCar_Obj->get_component<tween::Tween>();
    if (!motion) return;
    if (playing)
        motion->play();
    else
        motion->pause();
}

}  // namespace game

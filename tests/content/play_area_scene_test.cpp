// The level scene: the current course with the level's title, the player's car, and the touch
// panel's home button that goes straight to the menu.

#include <gtest/gtest.h>

#include "content/scenes/register_scenes.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;

// The title takes its number from LVL_NO, and exactly one car is expected, already under the
// player's control.
TEST(PlayAreaScene, ShowsTheLevelAPlayerCarAndGoesHomeWithoutTheLoadingScreen) {
    testing_support::TestWorld w;
    content::register_scenes(w.world());
    w.prefs().set_int(keys::LVL_NO, 7);
    // A known value before the click, so that the last check would notice a write of anything
    // else.
    w.prefs().set_int(keys::CHK_HOME, 0);
    w->scenes().switch_now("PlayArea_Final");
    w.frames(2);
    EXPECT_EQ(w->find("LVL_NO_TXT")->get_component<engine::Text>()->text(), "LEVEL 7");
    auto cars = w->find_all_components<vehicle::VehicleController>();
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_TRUE(cars.front()->can_control);

    ASSERT_TRUE(w->find("BT_Touch_Home")->get_component<engine::Button>()->click());
    // One frame is enough because the button loads the menu directly. A detour would show
    // "Loading" as the active scene here.
    w.frames(1);
    EXPECT_EQ(w->scenes().active_scene(), "Splash");
    EXPECT_EQ(w.prefs().get_int(keys::CHK_HOME), 0) << "the routing key is left alone";
}

// MUSIC is inverted: 0 is on, 1 is off. Each value gets a world of its own, so nothing carries
// over.
TEST(PlayAreaScene, LevelMusicStartsWhenMusicIsOnAndTheMenuMusicFallsSilent) {
    for (int music : {0, 1}) {
        testing_support::TestWorld w;
        content::register_scenes(w.world());
        w.prefs().set_int(keys::MUSIC, music);
        w.prefs().set_float(keys::MUSIC_VOLUME, 1.0f);
        // The menu comes first so that its music is set up before the level has to silence it.
        w->scenes().switch_now("Splash");
        w.frames(1);
        w->scenes().load("PlayArea_Final");
        w.frames(2);
        auto* sm = game::Sound_Manager::instance;
        ASSERT_NE(sm, nullptr);
        EXPECT_EQ(sm->Playarea_BG->is_playing(), music == 0) << "MUSIC = " << music;
        // The level plays at 0.3 for a stored volume of 1.0.
        EXPECT_FLOAT_EQ(sm->Playarea_BG->volume(), music == 0 ? 0.3f : 0.0f);
        if (music == 0) {
            EXPECT_FLOAT_EQ(sm->BG_Sound->volume(), 0.0f);
        }
    }
}

}  // namespace

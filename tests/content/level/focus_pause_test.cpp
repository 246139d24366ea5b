// When the window loses the keyboard during a level, the level pauses as its pause button does: the
// pause panel shows, the car holds still and the music goes quiet; a level already paused or ended
// is left as it is.

#include <gtest/gtest.h>

#include "content/level/level_world.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/level/LevelKeys.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/audio/audio_system.hpp"

namespace {

class FocusPause : public testing_support::LevelWorld {
protected:
    game::LevelKeys& keys() { return *w->find_all_components<game::LevelKeys>().front(); }
};

TEST_F(FocusPause, LosingFocusOpensThePausePanelAndQuietsTheMusic) {
    // Sound and music up, as after a first launch.
    w->prefs().set_float(game::keys::SOUND_VOLUME, 1.0f);
    w->prefs().set_float(game::keys::MUSIC_VOLUME, 1.0f);
    open_level(1);
    ASSERT_FALSE(shown("Pause_Can"));
    ASSERT_GT(w->audio().listener_volume(), 0.0f);
    keys().pause_for_focus_loss();
    w.frames(1);
    EXPECT_TRUE(shown("Pause_Can"));
    EXPECT_EQ(play->CHK_ALERT_OPEN, 1);
    EXPECT_EQ(w->audio().listener_volume(), 0.0f);
    auto sounds = w->find_all_components<game::Sound_Manager>();
    ASSERT_FALSE(sounds.empty());
    engine::AudioSource* music = sounds.front()->Playarea_BG.get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->volume(), 0.0f);

    // A second loss of focus while paused does not resume.
    keys().pause_for_focus_loss();
    w.frames(1);
    EXPECT_TRUE(shown("Pause_Can"));
    // RESUME gives the level back.
    ASSERT_TRUE(click("BT_Resume"));
    w.frames(1);
    EXPECT_FALSE(shown("Pause_Can"));
    EXPECT_EQ(play->CHK_ALERT_OPEN, 0);
}

}  // namespace

// A level opened straight away, without the menu (as --level and --autopilot do), on a fresh save:
// it has the same sound manager and ad controller as one reached through the menu, so its music
// plays, the horn and the clicks sound, and a continue after a failure waits for a paid video.

#include <gtest/gtest.h>

#include "content/level/level_world.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "platform/engine/audio/audio_system.hpp"

namespace {

namespace keys = game::keys;
using game::PlayArea;

class LevelDirectOpen : public testing_support::LevelWorld {
protected:
    void open_directly(int level) {
        agent().configure({}, 21);
        w.prefs().set_int(keys::LVL_NO, level);
        w->scenes().switch_now("PlayArea_Final");
        w.frames(2);
        play = w->find_all_components<PlayArea>().front();
        ASSERT_NE(play, nullptr);
    }
};

TEST_F(LevelDirectOpen, HasTheMenusSoundManagerAndAdController) {
    open_directly(3);
    EXPECT_EQ(w.prefs().get_int(keys::LVL_NO), 3) << "the level asked for, not the first run's";
    game::Sound_Manager* sound = game::Sound_Manager::instance;
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(game::AdsController::instance, nullptr);
    ASSERT_TRUE(sound->Playarea_BG);
    EXPECT_TRUE(sound->Playarea_BG->is_playing()) << "the level's music";
    EXPECT_GT(sound->Playarea_BG->volume(), 0.1f);
    EXPECT_FALSE(sound->BG_Sound->volume() > 0) << "not the menu's";
    EXPECT_GT(w->audio().listener_volume(), 0.9f);

    engine::Object* horn = w->find("BT_Horn");
    ASSERT_NE(horn, nullptr);
    auto* button = horn->get_component<engine::Button>();
    button->press_down();
    w.frames(1);
    EXPECT_TRUE(sound->CarHorn->is_playing());
    button->press_up();
    ASSERT_TRUE(click("Pause_BT"));
    EXPECT_TRUE(sound->BT_Sound->is_playing()) << "the click";
}

TEST_F(LevelDirectOpen, AContinueWaitsForAPaidVideo) {
    open_directly(1);
    ASSERT_TRUE(run_until([&] { return agent().is_rewarded_video_available(); }, 20));
    PlayArea::CHK_GameOver = 1;
    ASSERT_TRUE(run_until([&] { return shown("LVL_Failed_Can"); }, 1));
    ASSERT_TRUE(click("WatchVideo_BT"));
    w.frames(1);
    EXPECT_TRUE(shown("LVL_Failed_Can")) << "not free: the video plays first";
    EXPECT_EQ(PlayArea::CHK_GameOver, 1);
    w.run_for(15.2);
    EXPECT_FALSE(shown("LVL_Failed_Can"));
    EXPECT_EQ(PlayArea::CHK_GameOver, 0);
}

}  // namespace

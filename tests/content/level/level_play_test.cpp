// A level played through as the game builds it: the autopilot drives level 1 to its goal, the
// purse and the progress grow as the level pays, double cash waits for a paid video and pays once,
// and next goes through the loading screen to level 2; after level 10 it goes back to the menu.
// A car that leaves the course for the water fails the level once; a continue after a paid video
// brings it back to the last checkpoint in first gear, and the second continue is the last.

#include <gtest/gtest.h>

#include <cmath>

#include "content/autopilot/autopilot_install.hpp"
#include "content/level/level_world.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/front_end/Scale_Animation.hpp"
#include "game/level/DashboardButton.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace {

namespace keys = game::keys;
using game::PlayArea;

class LevelPlay : public testing_support::LevelWorld {
protected:
    // The rest of a video asked for just now, watched to its end.
    void watch_video() { w.run_for(15.2); }
};

TEST_F(LevelPlay, TheAutopilotFinishesLevelOneWhichPaysAndDoubleCashPaysOnceAfterAPaidVideo) {
    open_level(1);
    // After the menu's first run has written its defaults.
    w.prefs().set_int(keys::CURRENT_GOLD, 1000);
    w.prefs().set_int(keys::LVL_COMPLETED, 1);
    w.prefs().set_int(keys::RATE_CLICK, 1);
    content::install_autopilot(w.world());
    const int coin_value = PlayArea::LVL_Coin;
    ASSERT_GT(coin_value, 0);
    ASSERT_TRUE(run_until([] { return PlayArea::CHK_LEVEL_Complete == 1; }, 120)) << "time left " << PlayArea::timeLeft;
    ASSERT_TRUE(run_until([&] { return shown("LVL_Complete_Can"); }, 1));
    EXPECT_FALSE(shown("LVL_Failed_Can"));

    // Drift coins and diamonds go into the purse and the level's tally alike; the level's payment
    // is the rest.
    const int tally = w.prefs().get_int(keys::GamePlayDrift_Coin);
    const int paid = static_cast<int>(std::trunc(PlayArea::timeLeft)) * 2 + coin_value;
    EXPECT_EQ(PlayArea::Total_LVL_Coin, paid);
    EXPECT_EQ(gold() - tally, 1000 + paid);
    EXPECT_EQ(w.prefs().get_int(keys::LVL_COMPLETED), 2);

    // Let the drift payout, if one is due, land before counting what double cash adds.
    w.run_for(1.5);
    ASSERT_TRUE(agent().is_rewarded_video_available());
    auto* pulse = play->DoubleCash_BT->object().get_component<game::Scale_Animation>();
    ASSERT_TRUE(pulse->pulsing());
    // Closed early: nothing.
    int before = gold();
    ASSERT_TRUE(click("DoubleCash_BT"));
    w.run_for(3);
    agent().close_ad();
    w.run_for(20);
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(PlayArea::Total_LVL_Coin, paid);
    EXPECT_TRUE(play->DoubleCash_BT->interactable());

    // Watched: the payment again, plus the 500 of any watched video; then the button is spent.
    before = gold();
    ASSERT_TRUE(click("DoubleCash_BT"));
    watch_video();
    agent().close_ad();
    w.frames(1);
    EXPECT_EQ(gold(), before + paid + 500);
    EXPECT_EQ(PlayArea::Total_LVL_Coin, 2 * paid);
    EXPECT_FALSE(play->DoubleCash_BT->interactable());
    EXPECT_FALSE(pulse->pulsing());
    before = gold();
    EXPECT_FALSE(click("DoubleCash_BT"));
    w.run_for(16);
    EXPECT_EQ(gold(), before);

    // Next: the loading screen, then level 2.
    ASSERT_TRUE(click("BT_Next"));
    w.frames(1);
    EXPECT_EQ(w->scenes().active_scene(), "Loading");
    ASSERT_TRUE(run_until([&] { return w->scenes().active_scene() == "PlayArea_Final"; }, 20));
    EXPECT_EQ(w.prefs().get_int(keys::LVL_NO), 2);
}

TEST_F(LevelPlay, NextAfterLevelTenGoesThroughTheLoadingScreenBackToTheMenu) {
    open_level(10, false);
    w.prefs().set_int(keys::RATE_CLICK, 1);
    // The goal reached (the goal pad's own test drives onto it).
    PlayArea::CHK_LEVEL_Complete = 1;
    ASSERT_TRUE(run_until([&] { return shown("LVL_Complete_Can"); }, 1));
    ASSERT_TRUE(click("BT_Next"));
    w.frames(1);
    EXPECT_EQ(w->scenes().active_scene(), "Loading");
    ASSERT_TRUE(run_until([&] { return w->scenes().active_scene() != "Loading"; }, 20));
    EXPECT_EQ(w->scenes().active_scene(), "Splash");
    EXPECT_EQ(w.prefs().get_int(keys::LVL_NO), 10);
    EXPECT_EQ(w.prefs().get_int(keys::CHK_HOME), 0) << "the loading screen took the way home";
}

TEST_F(LevelPlay, ACarInTheWaterFailsOnceAndAPaidContinueBringsItBackTwice) {
    open_level(1);
    w.prefs().set_float(keys::SOUND_VOLUME, 0.6f);
    vehicle::VehicleController& car = *play->player_car();
    engine::Object* water = w->find("Water");
    ASSERT_NE(water, nullptr);
    const float reach = water->get_component<engine::BoxCollider>()->size().x / 2;
    auto drop_in_the_water = [&] {
        // Far out beside the course, just above the water.
        const engine::Vec3 at = water->transform().position() + engine::Vec3{reach - 60, 4, 0};
        car.object().transform().set_position(at);
        car.body()->set_velocity({0, 0, 1});
    };
    const engine::Vec3 checkpoint = w->find("CAR_RESET_POS")->transform().position();

    auto* gear = w->find("Gear")->get_component<game::DashboardButton>();
    for (int fall = 1; fall <= 2; ++fall) {
        SCOPED_TRACE(fall);
        // In reverse when it goes in: the continue puts it back into first.
        ASSERT_TRUE(click("Gear"));
        ASSERT_EQ(gear->gearDirection, 1);
        drop_in_the_water();
        ASSERT_TRUE(run_until([] { return PlayArea::CHK_GameOver == 1; }, 20));
        ASSERT_TRUE(run_until([&] { return shown("LVL_Failed_Can"); }, 1));
        // Shown once: it stays up and the clock has stopped.
        const float left = PlayArea::timeLeft;
        w.run_for(2);
        EXPECT_TRUE(shown("LVL_Failed_Can"));
        EXPECT_FLOAT_EQ(PlayArea::timeLeft, left);

        PlayArea::timeLeft = fall == 1 ? 12.0f : 45.0f;
        ASSERT_TRUE(run_until([&] { return agent().is_rewarded_video_available(); }, 20));
        ASSERT_TRUE(click("WatchVideo_BT"));
        watch_video();
        agent().close_ad();
        w.frames(1);
        EXPECT_EQ(PlayArea::CHK_GameOver, 0);
        EXPECT_FALSE(shown("LVL_Failed_Can"));
        EXPECT_FLOAT_EQ(w->audio().listener_volume(), 0.6f);
        // Topped up to 60 from 12, left at 45; the clock stood while the video was up.
        EXPECT_NEAR(PlayArea::timeLeft, fall == 1 ? 60.0f : 45.0f, 0.3f);
        const engine::Vec3 now = car.object().transform().position();
        EXPECT_LT((now - (checkpoint + engine::Vec3{0, 1.2f, 0})).length(), 1.5f);
        EXPECT_EQ(gear->gearDirection, 0);
        EXPECT_EQ(play->WatchVideo_BT->interactable(), fall == 1);
        EXPECT_EQ(play->WatchVideo_BT->object().get_component<game::Scale_Animation>()->pulsing(), fall == 1);
        w.run_for(1);
    }
}

}  // namespace

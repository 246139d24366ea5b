// The menu's free-coin button: the hour's cooldown starts when its video has paid, not before.

#include <gtest/gtest.h>

#include "content/ads/ads_controller_fixture.hpp"
#include "game/ads/FreeCoinReward.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/ui/button.hpp"

namespace {

namespace keys = game::keys;

class FreeCoinButtonTest : public testing_support::AdsControllerFixture {
protected:
    void press() {
        auto* button = w->find("FreeCoin_BT")->get_component<engine::Button>();
        ASSERT_TRUE(button->click());
    }
    float cooldown() { return w.prefs().get_float(keys::FREECOIN_ENABLE_TIME); }
};

TEST_F(FreeCoinButtonTest, WatchedVideoPaysAndStartsTheHour) {
    open();
    w.prefs().set_int(keys::CURRENT_GOLD, 100);
    w.run_for(1.6);
    press();
    EXPECT_FLOAT_EQ(cooldown(), 0.0f) << "pressing alone starts nothing";
    w.run_for(15.2);
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 600);
    EXPECT_GT(cooldown(), 3590.0f);
    EXPECT_LE(cooldown(), 3600.0f);
}

TEST_F(FreeCoinButtonTest, VideoClosedEarlyOrMissingLeavesTheOfferOpen) {
    open();
    w.run_for(1.6);
    press();
    w.run_for(5);
    agent().close_ad();
    w.run_for(20);
    EXPECT_FLOAT_EQ(cooldown(), 0.0f);

    network().force_offline();
    press();
    w.run_for(20);
    EXPECT_FLOAT_EQ(cooldown(), 0.0f);
}

TEST_F(FreeCoinButtonTest, APressWithoutAPaidVideoLeavesNothingArmedForALaterVideo) {
    open();
    auto* reward = w->find("FreeCoin")->get_component<game::FreeCoinReward>();
    ASSERT_NE(reward, nullptr);
    w.run_for(1.6);
    // Closed early: the press is spent.
    press();
    EXPECT_TRUE(reward->armed());
    w.run_for(3);
    agent().close_ad();
    w.frames(1);
    EXPECT_FALSE(reward->armed());
    // Offline: no video came, so nothing was armed at all.
    network().force_offline();
    press();
    EXPECT_FALSE(reward->armed());
    network().force_online();
    // A video from elsewhere, watched to its end, pays its coins and starts no cooldown.
    w.run_for(1.6);
    ASSERT_TRUE(agent().is_rewarded_video_available());
    game::AdsController::instance->ShowRewardedVideo();
    w.run_for(15.2);
    agent().close_ad();
    w.frames(1);
    EXPECT_FLOAT_EQ(cooldown(), 0.0f);
}

TEST_F(FreeCoinButtonTest, OtherVideosDoNotStartTheCooldown) {
    open();
    w.run_for(1.6);
    game::AdsController::instance->ShowRewardedVideo();
    w.run_for(15.2);
    EXPECT_FLOAT_EQ(cooldown(), 0.0f);
}

}  // namespace

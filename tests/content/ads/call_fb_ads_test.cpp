// The ad buttons: each forwards to the controller, and does nothing without one.

#include "game/ads/Call_FB_ADS.hpp"

#include <gtest/gtest.h>

#include "content/ads/ads_controller_fixture.hpp"

namespace {

using game::Call_FB_ADS;

// Calls the four button handlers on a component added by hand, once in a world where no scene was
// opened and so no controller exists, and once after open(). Forwarding is judged by the ad
// service's counters and banner state.
class CallFbAdsTest : public testing_support::AdsControllerFixture {};

TEST_F(CallFbAdsTest, WithoutAControllerEveryHandlerDoesNothing) {
    agent().configure({}, 1);
    auto& buttons = w->create_object("Buttons").add_component<Call_FB_ADS>();
    w.frames(1);
    // Cleared after the first frame, so that calls recorded below can come just from the handlers.
    phone().clear_calls();
    network().force_offline();  // a forwarded video request would toast
    buttons.BT_Show_Banner_ADS();
    buttons.BT_HideBanner_ADS();
    buttons.BT_Show_Int_ADS();
    buttons.BT_Show_Reward_ADS();
    settle_ui();
    EXPECT_EQ(stats().banner_load_requests, 0);
    EXPECT_EQ(stats().interstitial_load_requests, 0);
    EXPECT_TRUE(phone().calls().empty());
    EXPECT_EQ(toasts().pending(), 0u);
}

TEST_F(CallFbAdsTest, WithAControllerEachHandlerForwards) {
    open();
    auto& buttons = w->create_object("Buttons").add_component<Call_FB_ADS>();
    w.run_for(1.6);
    buttons.BT_Show_Banner_ADS();
    EXPECT_EQ(stats().banner_load_requests, 1);
    EXPECT_TRUE(agent().banner_displayed());
    buttons.BT_HideBanner_ADS();
    EXPECT_FALSE(agent().banner_displayed());
    buttons.BT_Show_Int_ADS();
    EXPECT_EQ(stats().interstitials_shown, 1);
    agent().close_ad();  // not yet closable: the video waits
    // The interstitial has to be gone before the video is asked for, and closing it works after
    // this wait.
    w.run_for(3.1);
    agent().close_ad();
    buttons.BT_Show_Reward_ADS();
    EXPECT_EQ(stats().rewarded_videos_shown, 1);
}

}  // namespace

// The ad controller: one surviving instance with one initialisation and one reload loop, the
// offline and no-video toasts, the fixed 500-coin reward, interstitial and banner requests, the
// toast's bridge calls, pause forwarding and the key from the build configuration.

#include <gtest/gtest.h>

#include "content/ads/ads_controller_fixture.hpp"
#include "game/ads/AdsController.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/android/android_runtime.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/ui/toast_board.hpp"

namespace {

namespace keys = game::keys;
using game::AdsController;

// Drives a controller by calling its handlers directly, then reads the effects from the simulated
// ad service's counters and screen, the stored gold, the toast board, the bridge calls and the
// log. Tests begin with open(), whose settings decide whether ads fill, and then let simulated
// time pass; 1.6 s is enough for a requested ad to load. Toasts run on the interface thread, so
// settle_ui() has to come before they are read.
class AdsControllerTest : public testing_support::AdsControllerFixture {};

TEST_F(AdsControllerTest, ASecondSceneWithItsOwnControllerLeavesOneControllerInitAndLoop) {
    open(never_filled());
    AdsController* first = AdsController::instance;
    w.run_for(5);
    w->scenes().load("Second");
    w.frames(2);
    EXPECT_EQ(AdsController::instance.get(), first);
    EXPECT_EQ(w->find_all_components<AdsController>().size(), 1u);
    // Starting at 0 s and reloading at 10, 20 and 30 s: one loop asks four times in 35 s.
    w.run_for(30);
    EXPECT_EQ(stats().initialisations, 1);
    EXPECT_EQ(stats().validations, 1);
    // The clock stands near 35.3 s here: one 0.1 s frame in open(), 5 s, two frames and 30 s. A
    // loop restarted by the second scene would have asked again at about 5, 15, 25 and 35 s,
    // giving five.
    EXPECT_EQ(stats().interstitial_load_requests, 4);
    // The controller once, and the free-coin button of the menu now open.
    EXPECT_EQ(agent().rewarded_video_rewarded.subscriber_count(), 2u);
    // One each is the controller alone; a duplicate left subscribed would make it two and handle
    // every event twice.
    EXPECT_EQ(agent().rewarded_video_show_failed.subscriber_count(), 1u);
    EXPECT_EQ(agent().rewarded_video_clicked.subscriber_count(), 1u);
}

TEST_F(AdsControllerTest, OfflineVideosAskForTheInternetAndTheLoopReloadsWhenItReturns) {
    ads_sdk::AdSettings offline;
    offline.offline = true;
    open(offline);
    ads().ShowRewardedVideo();
    settle_ui();
    EXPECT_EQ(toasts().current(), "Connect to internet");
    // The request made at 0 s is the one counted below; the turns at 10 and 20 s find no network
    // and ask for nothing.
    w.run_for(24);
    // The loop skipped its loads while offline.
    EXPECT_EQ(stats().interstitial_load_requests, 1);
    EXPECT_FALSE(agent().is_interstitial_ready());
    network().force_online();
    // The next turn comes at 30 s. 11.6 s covers the longest wait for a turn, 10 s, plus 1.6 s for
    // the load.
    w.run_for(11.6);
    EXPECT_TRUE(agent().is_interstitial_ready());
    EXPECT_EQ(stats().interstitial_load_requests, 2);
}

TEST_F(AdsControllerTest, AWatchedVideoPaysExactly500AndOneClosedEarlyPaysNothing) {
    open();
    w.prefs().set_int(keys::CURRENT_GOLD, 500);
    w.run_for(1.6);
    ASSERT_TRUE(ads().IsRewardVideoAvailable());
    ads().ShowRewardedVideo();
    w.run_for(15.2);
    // The reward lands while the ad is still open: 500 becomes 1000 before close_ad().
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 1000);
    agent().close_ad();
    w.run_for(2);
    ASSERT_TRUE(ads().IsRewardVideoAvailable());
    ads().ShowRewardedVideo();
    w.run_for(7);
    agent().close_ad();
    // Closed after 7 s, this video has earned nothing. Another 20 s goes well past the 15.2 s that
    // paid the first time, so a late payment would show.
    w.run_for(20);
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 1000);
    // The placement's own reward is ignored.
    ads().RewardedVideoAdRewardedEvent({"Bonus", "Gems", 9999});
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 1500);
    EXPECT_EQ(toasts().pending(), 0u);
}

TEST_F(AdsControllerTest, NoVideoReadyShowsItsToastAndTheFailedEventOnlyLogs) {
    open(never_filled());
    w.prefs().set_int(keys::CURRENT_GOLD, 700);
    ads().ShowRewardedVideo();
    settle_ui();
    EXPECT_EQ(toasts().current(), "Video Ad Not Available");
    // The service itself reports a show without a video.
    agent().show_rewarded_video();
    w.frames(1);
    EXPECT_TRUE(engine::debug_log().contains("RewardedVideoAdShowFailedEvent, code: 509, description: No ads to show"));
    ads().RewardedVideoAdClickedEvent({"DefaultRewardedVideo", "Virtual Item", 1});
    EXPECT_TRUE(engine::debug_log().contains("RewardedVideoAdClickedEvent, name = Virtual Item"));
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 700);
}

TEST_F(AdsControllerTest, ShowInterstitialWithNothingReadyOnlyAsksForALoad) {
    open(never_filled());
    w.run_for(2);
    // A baseline, because the loop's own request at opening is already counted. No frame runs
    // before the next check, so the extra request comes from this call.
    const int asked = stats().interstitial_load_requests;
    ads().ShowInterstitial();
    EXPECT_EQ(stats().interstitial_load_requests, asked + 1);
    EXPECT_EQ(stats().interstitials_shown, 0);
    EXPECT_EQ(agent().screen().kind, ads_sdk::AdScreen::Kind::None);
}

TEST_F(AdsControllerTest, AReadyInterstitialIsShown) {
    open();
    w.run_for(1.6);
    ads().ShowInterstitial();
    EXPECT_EQ(stats().interstitials_shown, 1);
    EXPECT_EQ(agent().screen().kind, ads_sdk::AdScreen::Kind::Interstitial);
}

TEST_F(AdsControllerTest, EachShowBannerLoadsAgainAlsoWhileDisplayed) {
    open();
    ads().Show_Banner_ADS();
    w.run_for(1.6);
    EXPECT_TRUE(agent().screen().banner_visible);
    ads().Show_Banner_ADS();
    EXPECT_EQ(stats().banner_load_requests, 2);
    ads().HideBanner_ADS();
    w.frames(1);
    EXPECT_FALSE(agent().screen().banner_visible);
}

TEST_F(AdsControllerTest, TheToastGoesThroughTheBridgeInOrderAndRunsOnTheInterfaceThread) {
    open();
    phone().clear_calls();
    ads().ShowAndroidToastMessage("Hello there");
    settle_ui();
    const auto calls = phone().calls();
    // Each entry pairs a call with whether it ran on the interface thread: the caller fetches the
    // activity and hands over a runnable, and makeText and show happen inside that runnable.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"class org.enginehost.player.GamePlayer", false},
        {"get org.enginehost.player.GamePlayer.currentActivity", false},
        {"class android.widget.Toast", false},
        {"call org.enginehost.player.GameActivity.runOnUiThread(Runnable)", false},
        {"call android.widget.Toast.makeText(org.enginehost.player.GameActivity, \"Hello there\", 0)", true},
        {"call android.widget.Toast.show()", true},
    };
    // This has to stop the test, as the loop indexes expected by the length of calls and a longer
    // list would read past its end.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].text, expected[i].first);
        EXPECT_EQ(calls[i].on_ui_thread, expected[i].second) << calls[i].text;
    }
    EXPECT_EQ(toasts().current(), "Hello there");
}

TEST_F(AdsControllerTest, WithoutAnActivityThereIsNoToastAndNoError) {
    open();
    phone().set_activity_present(false);
    phone().clear_calls();
    // Being offline turns the video request into a toast, which is how this test reaches the
    // bridge.
    network().force_offline();
    ads().ShowRewardedVideo();
    settle_ui();
    // Of the six calls a toast makes with an activity, just the first two happen: once the
    // activity is found absent, nothing is posted.
    EXPECT_EQ(phone().call_texts(), (std::vector<std::string>{"class org.enginehost.player.GamePlayer",
                                                              "get org.enginehost.player.GamePlayer.currentActivity"}));
    EXPECT_EQ(toasts().pending(), 0u);
    EXPECT_TRUE(w->last_error().empty()) << w->last_error();
}

TEST_F(AdsControllerTest, PauseIsForwardedToTheService) {
    open();
    w->pause_app(true);
    EXPECT_TRUE(agent().paused());
    w->pause_app(false);
    EXPECT_FALSE(agent().paused());
}

TEST_F(AdsControllerTest, TheKeyComesFromTheBuildAndIsNeverLoggedInFull) {
    open();
    EXPECT_EQ(ads().appKey, engine::app_info::kAdAppKey);
    ASSERT_EQ(ads().appKey.size(), 8u);
    for (char c : ads().appKey) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << c;
    // The masked form is computed from the key itself, so this holds for whatever key the build
    // carries.
    EXPECT_TRUE(engine::debug_log().contains(ads_sdk::MediationAgent::masked_key(ads().appKey)));
    for (const std::string& line : engine::debug_log().captured())
        EXPECT_EQ(line.find(ads().appKey), std::string::npos) << line;
    EXPECT_EQ(AdsController::INTERSTITIAL_INSTANCE_ID, "0");
    EXPECT_EQ(AdsController::REWARDED_INSTANCE_ID, "0");
}

TEST_F(AdsControllerTest, DemandOnlyRequestsUseInstanceZero) {
    open();
    // This comes before the loads below, since the log line needs instance 0 to have nothing
    // ready.
    ads().ShowDemandOnlyRewardedVideo();
    EXPECT_TRUE(engine::debug_log().contains("Demand-only rewarded video not available for instance 0"));
    ads().LoadDemandOnlyInterstitial();
    ads().LoadDemandOnlyRewardedVideo();
    w.run_for(1.6);
    EXPECT_TRUE(agent().is_demand_only_interstitial_ready("0"));
    ads().ShowDemandOnlyInterstitial();
    // Tells this interstitial from the ordinary one requested at opening, which has had time to
    // load as well.
    EXPECT_TRUE(agent().screen().demand_only);
}

}  // namespace

// The ad service stand-in: answers after the load time, fill modes and the offline device,
// the video's reward at its end only, events delivered once each on the dispatching thread,
// banners, demand-only instances, pause, and the key kept out of the log.

#include "platform/ads_sdk/mediation_agent.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/core/log.hpp"
#include "platform/engine/net/network.hpp"
#include "support/test_world.hpp"

namespace {

using ads_sdk::AdScreen;
using ads_sdk::AdSettings;
using ads_sdk::FillMode;
using ads_sdk::MediationAgent;

// A fresh world each test: its own agent and network (online), the log captured.
class MediationAgentTest : public ::testing::Test {
protected:
    // Every test starts from default settings and a fixed seed of 7, so chance in filling loads
    // gives the same result on each run. Tests with other needs call configure again.
    void SetUp() override { configure({}); }
    void configure(AdSettings s, std::uint64_t seed = 7) { sdk.configure(s, seed); }
    // Moves the network on in frames of 0.1 s and delivers events, as the overlay does.
    void run(float seconds) {
        // The margin of 0.0001 keeps rounding in the summed steps from adding a frame: run(0.2)
        // must take two steps, not three. Tests that check just before and just after a moment
        // depend on that.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            // Time moves first and events go out second, so whatever a step causes is heard in
            // that same step.
            sdk.advance(0.1f);
            sdk.dispatch_events();
        }
    }
    // The world has to be declared before the two references, because members are initialised in
    // this order and both references come out of it.
    testing_support::TestWorld w;
    MediationAgent& sdk = w->service<MediationAgent>();
    engine::Network& network = w->service<engine::Network>();
};

TEST_F(MediationAgentTest, AnInterstitialIsReadyOnlyOnceTheLoadTimeHasPassed) {
    sdk.init("85460dcd");
    sdk.load_interstitial();
    // The default load time lies between the two checks: not ready after 1.4 s, ready after 1.6 s
    // in total.
    run(1.4f);
    EXPECT_FALSE(sdk.is_interstitial_ready());
    run(0.2f);
    EXPECT_TRUE(sdk.is_interstitial_ready());
    EXPECT_EQ(sdk.stats().interstitial_loads_filled, 1);
}

TEST_F(MediationAgentTest, LoadsAskedForBeforeInitWaitForIt) {
    sdk.load_interstitial();
    // Five seconds would be ample for a load, but time before init does not count. The request is
    // kept, not dropped, and is answered after init without being made again.
    run(5);
    EXPECT_FALSE(sdk.is_interstitial_ready());
    sdk.init("85460dcd");
    run(1.6f);
    EXPECT_TRUE(sdk.is_interstitial_ready());
}

TEST_F(MediationAgentTest, FillModesDecideWhetherALoadGetsAnAd) {
    AdSettings never;
    never.fill = FillMode::Never;
    configure(never);
    sdk.init("85460dcd");
    sdk.load_interstitial();
    run(3);
    EXPECT_FALSE(sdk.is_interstitial_ready());
    EXPECT_FALSE(sdk.is_rewarded_video_available());

    // A ratio fills about that share of loads, the same ones for the same seed.
    auto filled_pattern = [this](std::uint64_t seed) {
        AdSettings half;
        half.fill = FillMode::Ratio;
        half.fill_ratio = 0.3;
        configure(half, seed);
        sdk.init("85460dcd");
        std::string pattern;
        for (int i = 0; i < 200; ++i) {
            sdk.load_interstitial();
            run(1.6f);
            bool ok = sdk.is_interstitial_ready();
            pattern += ok ? '1' : '0';
            // A filled advert is used up before the next round, or the next check would find the
            // old one still ready. The 3.1 s pass the interstitial's wait of 3 s; without them
            // close_ad would do nothing and the advert would stay up.
            if (ok) sdk.show_interstitial(), run(3.1f), sdk.close_ad();
        }
        return pattern;
    };
    std::string a = filled_pattern(11);
    const auto ones = std::count(a.begin(), a.end(), '1');
    // At 0.3, 200 loads should give about 60 fills. The limits of 35 and 85 leave nearly four
    // standard deviations on each side (one is about 6.5), so a different seed would hardly ever
    // fail here.
    EXPECT_GT(ones, 35);
    EXPECT_LT(ones, 85);
    EXPECT_EQ(filled_pattern(11), a);
    EXPECT_NE(filled_pattern(12), a);
}

// The offline setting also takes the world's network down. Once it is back, an interstitial has to
// be asked for again by the caller, while the rewarded video is retried by the agent after
// retry_seconds.
TEST_F(MediationAgentTest, AnOfflineDeviceGetsNoAdsUntilTheNetworkReturns) {
    AdSettings offline;
    offline.offline = true;
    configure(offline);
    EXPECT_FALSE(network.reachable());
    sdk.init("85460dcd");
    sdk.load_interstitial();
    run(2);
    EXPECT_FALSE(sdk.is_interstitial_ready());
    EXPECT_FALSE(sdk.is_rewarded_video_available());
    network.force_online();
    sdk.load_interstitial();
    run(1.6f);
    EXPECT_TRUE(sdk.is_interstitial_ready());
    // The rewarded video is asked for again after the retry time.
    EXPECT_FALSE(sdk.is_rewarded_video_available());
    run(offline.retry_seconds + 1.6f);
    EXPECT_TRUE(sdk.is_rewarded_video_available());
}

TEST_F(MediationAgentTest, AVideoPaysAtItsEndOnceAndClosingEarlyPaysNothing) {
    sdk.init("85460dcd");
    int rewards = 0;
    std::string reward_name;
    sdk.rewarded_video_rewarded += [&](const ads_sdk::Placement& p) {
        ++rewards;
        reward_name = p.reward_name;
    };
    run(1.6f);
    ASSERT_TRUE(sdk.is_rewarded_video_available());
    sdk.show_rewarded_video();
    EXPECT_EQ(sdk.screen().kind, AdScreen::Kind::RewardedVideo);
    // Showing the video uses it up at once, so a second show cannot play the same one.
    EXPECT_FALSE(sdk.is_rewarded_video_available());
    // Stops 0.2 s before the end, and the next 0.4 s carry it 0.2 s past, so the reward is pinned
    // to the end of the video and not to its closing.
    run(sdk.settings().video_seconds - 0.2f);
    EXPECT_EQ(rewards, 0);
    run(0.4f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(reward_name, "Virtual Item");
    run(5);
    EXPECT_EQ(rewards, 1);  // still playing the end card: no second reward
    sdk.close_ad();
    EXPECT_EQ(sdk.screen().kind, AdScreen::Kind::None);

    // The next video loads by itself; this one is closed half way.
    run(1.6f);
    ASSERT_TRUE(sdk.is_rewarded_video_available());
    sdk.show_rewarded_video();
    // Closed at half its length, then run for a full length more, so the end that would have paid
    // is well behind when the rewards are counted.
    run(sdk.settings().video_seconds / 2);
    sdk.close_ad();
    run(sdk.settings().video_seconds);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(sdk.stats().rewarded_videos_completed, 1);
}

// A call on the agent only queues its events, from whichever thread it comes. Handlers run inside
// dispatch_events on the thread calling it, so game code in them needs no locks of its own.
TEST_F(MediationAgentTest, EventsRunOnlyWhenDispatchedOnTheDispatchingThreadOnceEach) {
    sdk.init("85460dcd");
    std::vector<std::thread::id> heard;
    sdk.rewarded_video_show_failed += [&heard](const ads_sdk::AdError& e) {
        EXPECT_EQ(e.code, ads_sdk::kErrorNoAdsToShow);
        heard.push_back(std::this_thread::get_id());
    };
    sdk.show_rewarded_video();  // nothing loaded yet
    std::thread worker([this] { sdk.show_rewarded_video(); });
    // Joining before any check means both events are queued by then, and the expected 2 does not
    // depend on timing.
    worker.join();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(sdk.pending_events(), 2u);
    // The result is the number of events delivered. The second call returns 0 because delivered
    // events leave the queue.
    EXPECT_EQ(sdk.dispatch_events(), 2u);
    EXPECT_EQ(sdk.dispatch_events(), 0u);
    ASSERT_EQ(heard.size(), 2u);
    for (auto id : heard) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MediationAgentTest, AnInterstitialClosesOnlyAfterItsWait) {
    sdk.init("85460dcd");
    sdk.load_interstitial();
    run(1.6f);
    sdk.show_interstitial();
    EXPECT_EQ(sdk.screen().kind, AdScreen::Kind::Interstitial);
    EXPECT_FALSE(sdk.is_interstitial_ready());
    // After 2.5 s of the 3 s wait close_ad is ignored without an error; 0.6 s more makes 3.1 s and
    // the same call works.
    run(2.5f);
    sdk.close_ad();
    EXPECT_EQ(sdk.screen().kind, AdScreen::Kind::Interstitial);
    run(0.6f);
    EXPECT_TRUE(sdk.screen().closable);
    sdk.close_ad();
    EXPECT_EQ(sdk.screen().kind, AdScreen::Kind::None);
    sdk.show_interstitial();  // used up
    EXPECT_EQ(sdk.screen().kind, AdScreen::Kind::None);
}

// The result of back_pressed says whether the advert took the key, not whether anything closed.
// The caller must keep the key from the game on true even if the advert stays up.
TEST_F(MediationAgentTest, TheBackKeyBelongsToAnAdvertAndClosesOnlyWhatCanBeClosed) {
    sdk.init("85460dcd");
    int rewards = 0;
    sdk.rewarded_video_rewarded += [&rewards](const ads_sdk::Placement&) { ++rewards; };
    sdk.load_banner(ads_sdk::BannerSize::banner(), ads_sdk::BannerPosition::Bottom);
    sdk.display_banner();
    sdk.load_interstitial();
    run(1.6f);
    // A banner alone is no advert over the game: the key is the game's.
    EXPECT_FALSE(sdk.advert_showing());
    EXPECT_FALSE(sdk.back_pressed());

    sdk.show_interstitial();
    EXPECT_TRUE(sdk.advert_showing());
    run(1);
    EXPECT_TRUE(sdk.back_pressed()) << "taken, though the interstitial cannot be closed yet";
    EXPECT_EQ(sdk.screen().kind, AdScreen::Kind::Interstitial);
    // Together with the second before, this makes 3.1 s, just past the wait.
    run(2.1f);
    EXPECT_TRUE(sdk.back_pressed());
    EXPECT_EQ(sdk.screen().kind, AdScreen::Kind::None);
    EXPECT_TRUE(sdk.screen().banner_visible) << "the banner stays";

    ASSERT_TRUE(sdk.is_rewarded_video_available());
    sdk.show_rewarded_video();
    run(sdk.settings().video_seconds / 2);
    EXPECT_TRUE(sdk.back_pressed());
    EXPECT_FALSE(sdk.advert_showing());
    run(sdk.settings().video_seconds);
    EXPECT_EQ(rewards, 0) << "a video closed early pays nothing";
    // With no advert up the key goes back to the game, although the banner was never hidden.
    EXPECT_FALSE(sdk.back_pressed());
}

TEST_F(MediationAgentTest, TheBannerShowsWhenLoadedAndDisplayedAndHidingKeepsIt) {
    sdk.init("85460dcd");
    sdk.load_banner(ads_sdk::BannerSize::banner(), ads_sdk::BannerPosition::Bottom);
    sdk.display_banner();
    // Loading and displaying are separate conditions: display was already asked for, but the
    // banner stays out of sight until its load is done, between 1.0 and 1.6 s.
    run(1.0f);
    EXPECT_FALSE(sdk.screen().banner_visible);
    run(0.6f);
    EXPECT_TRUE(sdk.screen().banner_visible);
    sdk.hide_banner();
    run(0.1f);
    EXPECT_FALSE(sdk.screen().banner_visible);
    EXPECT_TRUE(sdk.banner_loaded());
    // A banner is already loaded, yet the request is still counted, so the statistic counts calls
    // and not banners fetched.
    sdk.load_banner(ads_sdk::BannerSize::banner(), ads_sdk::BannerPosition::Bottom);
    EXPECT_EQ(sdk.stats().banner_load_requests, 2);
    EXPECT_TRUE(engine::debug_log().contains("banner BANNER (320x50) requested at the bottom"));
}

// Every demand-only advert belongs to the id it was loaded for. Loading "0" makes nothing ready
// for "1", and showing "1" leaves the screen empty and does not fall back on "0".
TEST_F(MediationAgentTest, DemandOnlyAdsAreKeptPerInstance) {
    sdk.init("85460dcd");
    std::vector<std::string> paid;
    sdk.demand_only_rewarded_video_rewarded += [&paid](const std::string& id) { paid.push_back(id); };
    sdk.load_demand_only_interstitial("0");
    sdk.load_demand_only_rewarded_video("0");
    run(1.6f);
    EXPECT_TRUE(sdk.is_demand_only_interstitial_ready("0"));
    EXPECT_FALSE(sdk.is_demand_only_interstitial_ready("1"));
    sdk.show_demand_only_interstitial("1");
    EXPECT_EQ(sdk.screen().kind, AdScreen::Kind::None);
    ASSERT_TRUE(sdk.is_demand_only_rewarded_video_available("0"));
    sdk.show_demand_only_rewarded_video("0");
    // Runs 0.2 s past the end of the video. The reward event carries the instance id, so the game
    // can tell which one paid.
    run(sdk.settings().video_seconds + 0.2f);
    EXPECT_EQ(paid, std::vector<std::string>{"0"});
}

TEST_F(MediationAgentTest, WhilePausedNothingMoves) {
    sdk.init("85460dcd");
    sdk.load_interstitial();
    sdk.on_application_pause(true);
    // Longer than the load time, but paused time does not count. The load stays pending and
    // finishes after the resume without a new request.
    run(5);
    EXPECT_FALSE(sdk.is_interstitial_ready());
    sdk.on_application_pause(false);
    run(1.6f);
    EXPECT_TRUE(sdk.is_interstitial_ready());
}

TEST_F(MediationAgentTest, InitialisesOnceAndNeverLogsTheWholeKey) {
    sdk.validate_integration();
    sdk.init("85460dcd");
    sdk.init("85460dcd");
    // Counts calls to init, the repeated one included; that one only logs that the agent is
    // already initialised.
    EXPECT_EQ(sdk.stats().initialisations, 2);
    EXPECT_TRUE(sdk.initialised());
    EXPECT_TRUE(engine::debug_log().contains("integration check finished"));
    // An eight-character key appears as its first two characters and six stars, so its length can
    // still be read in the log. A two-character key shows just one, as below, so that it is not
    // printed whole.
    EXPECT_TRUE(engine::debug_log().contains("85******"));
    EXPECT_FALSE(engine::debug_log().contains("85460dcd"));
    EXPECT_TRUE(engine::debug_log().contains("already initialised"));
    EXPECT_EQ(MediationAgent::masked_key("ab"), "a*");
    EXPECT_EQ(MediationAgent::masked_key(""), "");
}

}  // namespace

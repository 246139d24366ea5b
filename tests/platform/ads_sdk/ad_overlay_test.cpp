// The ad overlay in a running world: one per world, what it shows for each ad, its buttons and
// the back key, events reaching components in the frame step, and staying in front of later
// scenes.

#include "platform/ads_sdk/ad_overlay.hpp"

#include <gtest/gtest.h>

#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "support/test_world.hpp"

namespace {

using ads_sdk::AdOverlay;
using testing_support::TestWorld;

class AdOverlayTest : public ::testing::Test {
protected:
    // The 3 passed to configure is the wait, in seconds, before an interstitial may be closed; the
    // hint text and the 3-second runs below depend on it. The overlay is in place before init
    // starts the agent.
    void SetUp() override {
        agent().configure({}, 3);
        overlay = &AdOverlay::install(w.world());
        agent().init("85460dcd");
    }
    ads_sdk::MediationAgent& agent() { return w->service<ads_sdk::MediationAgent>(); }
    // One frame with the back key going down, and whether the overlay kept it from the game.
    bool press_back() {
        // The key is down for exactly one frame. The answer is read after that frame but before
        // the release, and the release lets the next call count as a new press.
        w->input().set_key(engine::Key::Back, true);
        w.frames(1);
        const bool held = AdOverlay::holds_back_key(w.world());
        w->input().set_key(engine::Key::Back, false);
        return held;
    }
    // Frames last 0.1 s, so run_for(1.6), used below to let an advert load, is about 16 frames.
    TestWorld w{0.1f};
    AdOverlay* overlay = nullptr;
};

TEST_F(AdOverlayTest, InstallingAgainGivesTheSameOverlay) {
    EXPECT_EQ(&AdOverlay::install(w.world()), overlay);
    // Comparing addresses alone would miss a second overlay created and then ignored, so the
    // components are counted too.
    EXPECT_EQ(w->find_all_components<AdOverlay>().size(), 1u);
}

TEST_F(AdOverlayTest, TheBannerStripAppearsAtTheBottomOnceLoaded) {
    w.frames(1);
    EXPECT_FALSE(overlay->banner().active_self());
    agent().load_banner(ads_sdk::BannerSize::banner(), ads_sdk::BannerPosition::Bottom);
    // Asked for straight after the load begins: the request is kept, and the strip appears once
    // the banner has loaded.
    agent().display_banner();
    w.run_for(1.6);
    EXPECT_TRUE(overlay->banner().active_self());
    auto* strip = overlay->banner().get_component<engine::UiElement>();
    ASSERT_NE(strip, nullptr);
    // An anchor of 0 is the bottom edge of the screen; a banner at the top has 1, as the builder
    // test checks.
    EXPECT_EQ(strip->rect().anchor_min.y, 0.0f);
    agent().hide_banner();
    w.frames(1);
    EXPECT_FALSE(overlay->banner().active_self());
}

TEST_F(AdOverlayTest, InterstitialShowsItsCloseButtonAfterTheWait) {
    agent().load_interstitial();
    w.run_for(1.6);
    agent().show_interstitial();
    w.frames(1);
    EXPECT_TRUE(overlay->interstitial().active_self());
    EXPECT_FALSE(overlay->interstitial_close().object().active_self());
    EXPECT_EQ(overlay->interstitial_hint().text(), "You can close this in 3");
    // Together with the frame already stepped this is about 3.1 s since the advert was shown, just
    // past the 3-second wait.
    w.run_for(3.0);
    ASSERT_TRUE(overlay->interstitial_close().object().active_self());
    EXPECT_TRUE(overlay->interstitial_close().click());
    // The click reaches the agent, and the overlay hides its widgets in the next frame step, so
    // one frame has to pass before the check.
    w.frames(1);
    EXPECT_FALSE(overlay->interstitial().active_self());
}

TEST_F(AdOverlayTest, VideoCountsDownAndPaysInTheFrameStepOnlyWhenWatchedToTheEnd) {
    int rewards = 0;
    agent().rewarded_video_rewarded += [&rewards](const ads_sdk::Placement&) { ++rewards; };
    // No load call is made for a rewarded video: after init the agent gets one ready by itself.
    w.run_for(1.6);
    ASSERT_TRUE(agent().is_rewarded_video_available());
    agent().show_rewarded_video();
    w.frames(1);
    EXPECT_TRUE(overlay->video().active_self());
    EXPECT_NE(overlay->video_countdown().text().find("Reward in 15 s"), std::string::npos)
        << overlay->video_countdown().text();
    // 10 s into a 15 s video leaves 5 on the countdown.
    w.run_for(10.0);
    EXPECT_NE(overlay->video_countdown().text().find("Reward in 5 s"), std::string::npos)
        << overlay->video_countdown().text();
    // Tapping the picture is a click on the ad, not a close.
    int clicks = 0;
    agent().rewarded_video_clicked += [&clicks](const ads_sdk::Placement&) { ++clicks; };
    overlay->video_surface().click();
    w.frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(overlay->video().active_self());
    // The runs so far add up to 0.1 + 10 + 0.1 + 5.1 = 15.3 s, just past the 15 s the video lasts.
    w.run_for(5.1);
    // The reward comes at the end of the video while it is still on screen; closing it afterwards
    // adds nothing.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(overlay->video_countdown().text(), "Reward earned: coins added. Close the video to go on.");
    overlay->video_close().click();
    w.frames(1);
    EXPECT_FALSE(overlay->video().active_self());

    w.run_for(1.6);
    agent().show_rewarded_video();
    w.run_for(7.0);
    overlay->video_close().click();
    // The second video is closed 7 s in. Another 20 s goes well past its 15, so a reward that was
    // merely late would show up here, yet the count stays at the 1 from the first video.
    w.run_for(20.0);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdOverlayTest, StaysInFrontOfInterfaceThatLaterScenesBring) {
    w->scenes().register_scene("Menu", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                            engine::Object& canvas = world.create_object("Canvas");
                                            world.create_object("Button", &canvas).add_component<engine::Button>();
                                        }});
    w->scenes().load("Menu");
    w.frames(2);
    // Walks the world's objects in order and keeps the last parentless one named Canvas or
    // AdsOverlay, the order standing for what is in front. Objects being destroyed are skipped,
    // since the old scene's Canvas may still be in the list.
    auto last_interface_root = [this]() -> engine::Object* {
        engine::Object* last = nullptr;
        for (engine::Object* o : w->objects())
            if (!o->parent() && !o->destroying() && (o->name() == "Canvas" || o->name() == "AdsOverlay")) last = o;
        return last;
    };
    ASSERT_NE(last_interface_root(), nullptr);
    EXPECT_EQ(last_interface_root(), &overlay->root());
    // The parts must have stayed under the root, or moving the root to the front would leave them
    // behind.
    EXPECT_EQ(overlay->banner().parent(), &overlay->root());
    // It survives the next scene change too.
    w->scenes().load("Menu");
    w.frames(2);
    // The second load brings a new Canvas, so being in front once is not enough: the overlay has
    // to come after this one as well.
    EXPECT_EQ(last_interface_root(), &overlay->root());
    EXPECT_EQ(w->find_all_components<AdOverlay>().size(), 1u);
}

TEST_F(AdOverlayTest, TheBackKeyClosesAClosableAdvertAndIsKeptFromTheGameWhileOneIsUp) {
    EXPECT_FALSE(press_back()) << "without an advert the key is the game's";
    agent().load_interstitial();
    w.run_for(1.6);
    agent().show_interstitial();
    w.frames(1);
    // Only a few frames into the 3-second wait the key cannot close the advert, but it is still
    // held back, so the game does not act on it behind the advert.
    EXPECT_TRUE(press_back());
    EXPECT_TRUE(overlay->interstitial().active_self()) << "not closable yet";
    w.run_for(3.0);
    ASSERT_TRUE(agent().screen().closable);
    // Closed by the key, and the game still does not see the key in that frame.
    EXPECT_TRUE(press_back());
    EXPECT_FALSE(overlay->interstitial().active_self());
    w.frames(1);
    // One frame later, with the key up and no advert showing, the overlay lets go of the key
    // again.
    EXPECT_FALSE(AdOverlay::holds_back_key(w.world()));

    int rewards = 0;
    agent().rewarded_video_rewarded += [&rewards](const ads_sdk::Placement&) { ++rewards; };
    ASSERT_TRUE(agent().is_rewarded_video_available());
    agent().show_rewarded_video();
    // A video can be closed before its end, unlike an interstitial during its wait. At 5 s of 15
    // the reward is not yet earned, and the 20 s below shows that it never comes.
    w.run_for(5.0);
    EXPECT_TRUE(press_back());
    EXPECT_FALSE(overlay->video().active_self());
    w.run_for(20.0);
    EXPECT_EQ(rewards, 0) << "a video closed early pays nothing";
}

TEST(AdOverlayWorlds, TwoWorldsHaveTheirOwnAgentAndOverlay) {
    TestWorld a{0.1f}, b{0.1f};
    AdOverlay& in_a = AdOverlay::install(a.world());
    AdOverlay& in_b = AdOverlay::install(b.world());
    ASSERT_NE(&in_a, &in_b);
    auto& agent_a = a->service<ads_sdk::MediationAgent>();
    auto& agent_b = b->service<ads_sdk::MediationAgent>();
    ASSERT_NE(&agent_a, &agent_b);
    agent_a.init("85460dcd");
    agent_b.init("85460dcd");
    agent_a.load_interstitial();
    // Both worlds start their agents and run for the same time, so the only difference between
    // them is the advert that the first one loads and shows.
    a.run_for(1.6);
    b.run_for(1.6);
    agent_a.show_interstitial();
    a.frames(1);
    b.frames(1);
    EXPECT_TRUE(in_a.interstitial().active_self());
    EXPECT_FALSE(in_b.interstitial().active_self());
    EXPECT_TRUE(AdOverlay::holds_back_key(a.world()));
    EXPECT_FALSE(AdOverlay::holds_back_key(b.world()));
}

}  // namespace

namespace {

// A game's layout: the overlay builds it once, on its root, and drives what it hands back; a part
// it leaves out (here the whole video) is skipped while the rest still works.
TEST(AdOverlayBuilderTest, TheOverlayDrivesTheWidgetsItsBuilderMakes) {
    TestWorld w{1 / 30.0f};
    auto& agent = w->service<ads_sdk::MediationAgent>();
    agent.configure({}, 3);
    int builds = 0;
    engine::Object* built_on = nullptr;
    // Called by install with the overlay's root and the actions its buttons may trigger. It
    // returns the widgets it made; the video members stay unset, which tells the overlay to skip
    // them.
    auto builder = [&](engine::World& world, engine::Object& root, const ads_sdk::AdOverlayActions& act) {
        ++builds;
        built_on = &root;
        ads_sdk::AdOverlayWidgets out;
        out.banner = &world.create_object("MyBanner", &root);
        // Anchored at the bottom centre, so the move to the top checked at the end must be the
        // overlay's doing.
        out.banner->add_component<engine::Text>("ad", 20.0f)
            .set_rect(engine::UiRect::at({0.5f, 0}, {}, {200, 40}, {0.5f, 0}));
        out.interstitial = &world.create_object("MyInterstitial", &root);
        engine::Object& close = world.create_object("MyClose", out.interstitial.get());
        out.interstitial_close = &close.add_component<engine::Button>();
        // The overlay does not wire the button itself: without this handler the click below would
        // leave the advert open.
        out.interstitial_close->add_on_click(act.close_ad);
        out.interstitial_hint =
            &world.create_object("MyHint", out.interstitial.get()).add_component<engine::Text>("", 20.0f);
        return out;
    };
    AdOverlay& overlay = AdOverlay::install(w.world(), builder);
    // A second install with a builder gives back the existing overlay and does not run the builder
    // again, so builds stays at 1.
    EXPECT_EQ(&AdOverlay::install(w.world(), builder), &overlay);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(built_on, &overlay.root());
    agent.init("85460dcd");

    agent.load_interstitial();
    w.run_for(1.6);
    agent.show_interstitial();
    w.frames(1);
    EXPECT_EQ(overlay.interstitial().name(), "MyInterstitial");
    EXPECT_TRUE(overlay.interstitial().active_self());
    EXPECT_EQ(overlay.interstitial_hint().text(), "You can close this in 3");
    w.run_for(3.1);
    ASSERT_TRUE(overlay.interstitial_close().object().active_self());
    EXPECT_TRUE(overlay.interstitial_close().click());
    w.frames(1);
    EXPECT_FALSE(overlay.interstitial().active_self());
    EXPECT_FALSE(agent.advert_showing());

    // No video widgets: the video still plays and pays, with nothing drawn.
    int rewards = 0;
    agent.rewarded_video_rewarded += [&rewards](const ads_sdk::Placement&) { ++rewards; };
    w.run_for(1.6);
    ASSERT_TRUE(agent.is_rewarded_video_available());
    agent.show_rewarded_video();
    // Half a second past the 15 s video. The payment depends on the agent's playing time, not on
    // any widget.
    w.run_for(15.5);
    EXPECT_EQ(rewards, 1);

    // A banner on a Text moves to the top like the built-in strip.
    agent.load_banner(ads_sdk::BannerSize::banner(), ads_sdk::BannerPosition::Top);
    agent.display_banner();
    w.run_for(1.6);
    EXPECT_TRUE(overlay.banner().active_self());
    EXPECT_EQ(overlay.banner().get_component<engine::UiElement>()->rect().anchor_min.y, 1.0f);
}

}  // namespace

// The ad overlay laid out from its screen file: every widget the overlay drives comes from the
// file, its buttons reach the ad service, and the banner keeps its size at either edge of the
// window, at several frame rates and window shapes.

#include <gtest/gtest.h>

#include <string>

#include "content/laid_out_boxes.hpp"
#include "content/scenes/ads_objects.hpp"
#include "platform/ads_sdk/ad_overlay.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "support/test_world.hpp"

namespace {

using ads_sdk::AdOverlay;
using testing_support::TestWorld;

// Drives the ad service and reads the results back from the overlay's widgets, or from a fresh
// layout of the interface. Each test asks the agent for an advert, lets game time pass so it can
// load, then checks what the overlay shows or clicks one of its buttons. The fixture builds a
// world for each test, stepped at the frame time given as the parameter, so waits are written in
// seconds and hold at each frame rate.
class AdOverlayLayoutTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        agent().configure({}, 3);
        // The overlay gets its widgets from the builder passed here, so these tests see the same
        // widgets that function makes. Both the overlay and the agent's settings are in place
        // before init starts the agent.
        overlay = &AdOverlay::install(w.world(), content::build_ad_overlay_widgets);
        agent().init("85460dcd");
    }
    ads_sdk::MediationAgent& agent() { return w->service<ads_sdk::MediationAgent>(); }
    // The laid-out box of the widget on object `name`, at `window`.
    testing_support::Box box(const std::string& name, engine::Vec2 window) {
        // The window is an argument of the layout, so one world can be measured at many window
        // shapes without being resized. The first element whose object has the name wins.
        for (const auto& l : engine::lay_out_interface(w.world(), window))
            if (l.element->object().name() == name) return testing_support::box_of(l);
        // A fatal assertion cannot be used in a function that returns a value, so a missing widget
        // is recorded as a failure and the test goes on with an empty box.
        ADD_FAILURE() << name << " is not laid out at " << testing_support::size_text(window);
        return {};
    }
    // Members are built before SetUp runs, so the world already steps at the parameter's frame
    // time when the overlay is installed in it.
    TestWorld w{GetParam()};
    AdOverlay* overlay = nullptr;
};

TEST_P(AdOverlayLayoutTest, EveryDrivenWidgetComesFromTheFileUnderItsName) {
    struct Named {
        const engine::Object* object;
        const char* name;
    };
    const Named made[] = {
        {&overlay->banner(), "AdBanner"},
        {&overlay->interstitial(), "AdInterstitial"},
        {&overlay->video(), "AdVideo"},
        {&overlay->interstitial_close().object(), "AdInterstitialClose"},
        {&overlay->video_close().object(), "AdVideoClose"},
        {&overlay->video_surface().object(), "AdVideoSurface"},
        {&overlay->interstitial_hint().object(), "AdInterstitialHint"},
        {&overlay->video_countdown().object(), "AdVideoCountdown"},
    };
    for (const Named& m : made) {
        EXPECT_EQ(m.object->name(), m.name);
        // Climbs to the topmost ancestor. A widget with the right name but outside the overlay's
        // tree would end at another root and fail.
        const engine::Object* root = m.object;
        while (root->parent()) root = root->parent();
        EXPECT_EQ(root, &overlay->root()) << m.name;
    }
    // The close buttons sit on their own screens and show their X.
    EXPECT_EQ(overlay->interstitial_close().object().parent(), &overlay->interstitial());
    EXPECT_EQ(overlay->video_close().object().parent(), &overlay->video());
    for (const engine::Button* close : {&overlay->interstitial_close(), &overlay->video_close()}) {
        const engine::Object* label = close->object().find_child("Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->get_component<engine::Text>()->text(), "X");
    }
}

TEST_P(AdOverlayLayoutTest, TheFilesButtonsCloseAndClickTheAdvertAndTheBarFills) {
    agent().load_interstitial();
    // Loading takes game time; showing the interstitial straight after the request would come too
    // early.
    w.run_for(1.6);
    agent().show_interstitial();
    w.frames(1);
    EXPECT_EQ(overlay->interstitial_hint().text(), "You can close this in 3");
    EXPECT_FALSE(overlay->interstitial_close().object().active_self());
    // The hint counts down from 3 s and the close button stays hidden until then. The extra 0.1 s
    // is two frames at 20 fps, enough to absorb frame rounding.
    w.run_for(3.1);
    ASSERT_TRUE(overlay->interstitial_close().object().active_self());
    EXPECT_TRUE(overlay->interstitial_close().click());
    w.frames(1);
    EXPECT_FALSE(overlay->interstitial().active_self());

    w.run_for(1.6);
    // No load call is made for the rewarded video: it becomes available by itself, unlike the
    // interstitial above.
    ASSERT_TRUE(agent().is_rewarded_video_available());
    agent().show_rewarded_video();
    w.frames(1);
    const engine::Image* bar = overlay->video().find_child("AdVideoProgress")->get_component<engine::Image>();
    ASSERT_NE(bar, nullptr);
    // Taken after the first frame, so the later difference covers just the 7.5 s run: 7.5 / 15 =
    // 0.5. The 0.02 tolerance is 0.3 s of video, or six frames at 20 fps. The click on the surface
    // comes in between, so it must not stop playback.
    const float early = bar->fill_amount();
    int clicks = 0;
    agent().rewarded_video_clicked += [&clicks](const ads_sdk::Placement&) { ++clicks; };
    EXPECT_TRUE(overlay->video_surface().click());
    w.run_for(7.5);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(bar->fill_amount() - early, 0.5f, 0.02f) << "half of the 15 s video played";
    EXPECT_TRUE(overlay->video_close().click());
    w.frames(1);
    EXPECT_FALSE(overlay->video().active_self());
}

TEST_P(AdOverlayLayoutTest, TheBannerKeepsItsSizeAtTheTopAndTheBottomOfEveryWindow) {
    agent().load_banner(ads_sdk::BannerSize::banner(), ads_sdk::BannerPosition::Bottom);
    agent().display_banner();
    w.run_for(1.6);
    ASSERT_TRUE(overlay->banner().active_self());
    for (engine::Vec2 window : testing_support::kWindows) {
        SCOPED_TRACE(testing_support::size_text(window));
        agent().load_banner(ads_sdk::BannerSize::banner(), ads_sdk::BannerPosition::Bottom);
        agent().display_banner();
        w.run_for(1.6);
        const testing_support::Box bottom = box("AdBanner", window);
        // Layout y grows downwards: a banner at the bottom edge ends at the window's height, and
        // one at the top starts at 0.
        EXPECT_NEAR(bottom.bottom, window.y, 0.5f);
        agent().load_banner(ads_sdk::BannerSize::banner(), ads_sdk::BannerPosition::Top);
        agent().display_banner();
        w.run_for(1.6);
        const testing_support::Box top = box("AdBanner", window);
        EXPECT_NEAR(top.top, 0, 0.5f);
        EXPECT_NEAR(top.right - top.left, bottom.right - bottom.left, 0.5f);
        EXPECT_NEAR(top.bottom - top.top, bottom.bottom - bottom.top, 0.5f);
        EXPECT_NEAR(top.left, bottom.left, 0.5f);
        // Two boxes of no height would pass the size comparisons above, so the height must also be
        // positive.
        EXPECT_GT(bottom.bottom - bottom.top, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, AdOverlayLayoutTest,
                         ::testing::Values(1 / 20.0f, 1 / 30.0f, 1 / 60.0f, 1 / 144.0f));

}  // namespace

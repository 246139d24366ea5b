// The adverts that go with the menu's panel moves, in the real menu scene.

#include <gtest/gtest.h>

#include "content/scenes/splash_scene.hpp"
#include "content/ads/ads_controller_fixture.hpp"
#include "game/front_end/Splash.hpp"

namespace {

class MenuAdsTest : public testing_support::AdsControllerFixture {
protected:
    void SetUp() override {
        AdsControllerFixture::SetUp();
        w->scenes().register_scene("Splash", content::splash_scene());
        open();
        menu = w->find("Main Camera")->get_component<game::Splash>();
        w.run_for(2.0);  // the first interstitial has loaded
    }
    int interstitial_asks() {
        const auto& s = agent().stats();
        return s.interstitials_shown + s.interstitial_load_requests;
    }
    game::Splash* menu = nullptr;
};

TEST_F(MenuAdsTest, BannerOnTheMainPanelAndEachMoveBringsItsAdvert) {
    EXPECT_TRUE(agent().banner_displayed()) << "the menu shows the banner when it starts";
    struct Move {
        void (game::Splash::*handler)();
        bool interstitial;
        bool banner_after;
    };
    const Move moves[] = {
        {&game::Splash::BT_Play_Click, true, false},          // forward from the main panel
        {&game::Splash::BT_CarSelect_NEXT, false, true},      // forward to partner selection
        {&game::Splash::BT_PartnerSelect_Back, true, false},  // back from partner selection
        {&game::Splash::BT_CarSelect_Back, false, true},      // back to the main panel
    };
    for (const Move& m : moves) {
        int before = interstitial_asks();
        (menu->*m.handler)();
        EXPECT_EQ(interstitial_asks() > before, m.interstitial);
        EXPECT_EQ(agent().banner_displayed(), m.banner_after);
        agent().close_ad();
        w.run_for(0.5);
    }
}

}  // namespace

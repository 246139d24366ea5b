// The banner's strip stays free on every screen that can show the banner: the menu's panels and
// dialogs and the loading screen, on wide, 4:3 and tall windows, checked on the laid-out
// rectangles with the real banner up, and by tapping the bottom row through the pointer router.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ads/ads_controller_fixture.hpp"
#include "content/laid_out_boxes.hpp"
#include "content/scenes/loading_scene.hpp"
#include "content/scenes/splash_scene.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/front_end/Splash.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/pointer_router.hpp"
#include "platform/engine/ui/ui_layout.hpp"

namespace {

using engine::Vec2;

using testing_support::Box;
using testing_support::box_of;
using testing_support::kWindows;
using testing_support::size_text;

// Climbs the parent links to the topmost object. under_banner uses the result to tell the banner's
// own overlay from the game's interface by the name of the root.
const engine::Object& root_of(const engine::Object& o) {
    const engine::Object* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

// Builds the slash-separated path from the root down by recursing on the parent, so a failure
// message shows which of several widgets with the same name lies under the banner.
std::string path_of(const engine::Object& o) {
    return o.parent() ? path_of(*o.parent()) + "/" + o.name() : o.name();
}

class BannerClearance : public testing_support::AdsControllerFixture {
protected:
    // The scenes are registered before open(), and the menu and sound pointers are fetched after
    // it, once there is a menu to find. PlayArea_Final holds one bare object, enough for the
    // loading screen to have a scene to end in.
    void SetUp() override {
        AdsControllerFixture::SetUp();
        w->scenes().register_scene("Splash", content::splash_scene());
        w->scenes().register_scene("Loading", content::loading_scene());
        w->scenes().register_scene("PlayArea_Final", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                          world.create_object("Track");
                                                      }});
        w->scenes().set_wait_for_preparation(true);
        open();
        menu = w->find("Main Camera")->get_component<game::Splash>();
        sm = game::Sound_Manager::instance;
        // The banner has loaded and shows.
        w.run_for(2.0);
        // A fatal failure in SetUp keeps the test body from running, so no test passes its strip
        // checks merely because there was no banner to collide with.
        ASSERT_TRUE(banner_shown());
    }
    // Looks the banner up by name on every call instead of keeping a pointer, so the answer holds
    // across scene changes. A banner that does not exist counts as not shown.
    bool banner_shown() {
        engine::Object* banner = w.world().find("AdBanner");
        return banner && banner->active_in_hierarchy();
    }
    // The full-width strip from the banner's top edge down, in window pixels.
    Box strip(const std::vector<engine::LaidOutElement>& layout, Vec2 window) const {
        // Only the banner's top edge is used: a banner narrower than the window still claims the
        // full width. With its top at 620 in a 1280 by 720 window, the strip is left 0, top 620,
        // right 1280, bottom 720.
        for (const auto& l : layout)
            if (l.element->object().name() == "AdBanner") return {0, box_of(l).top, window.x, window.y};
        ADD_FAILURE() << "no banner laid out at " << size_text(window);
        // With no banner laid out, the failure is already recorded and a strip of no height at the
        // window's bottom edge lets the caller finish.
        return {0, window.y, window.x, window.y};
    }
    // Every widget of the game's interface under the strip, leaving out the scenery and backdrops
    // that span the whole window.
    std::vector<std::string> under_banner(Vec2 window) {
        const auto layout = engine::lay_out_interface(w.world(), window);
        const Box banned = strip(layout, window);
        std::vector<std::string> found;
        for (const auto& l : layout) {
            const engine::Object& o = l.element->object();
            // The banner's own objects lie in the strip by design, so everything under the
            // AdsOverlay root is left out.
            if (root_of(o).name() == "AdsOverlay") continue;
            const Box b = box_of(l);
            // Width alone marks a backdrop, with half a pixel allowed for rounding: in a window
            // 1280 wide, anything from 1279.5 up is skipped, whatever its height.
            if (b.right - b.left >= window.x - 0.5f) continue;
            if (b.overlaps(banned)) found.push_back(path_of(o));
        }
        return found;
    }
    // Takes the first laid-out element of that name. If there is none, it records a failure and
    // returns a point outside the window.
    Vec2 centre_of(std::string_view name, Vec2 window) {
        for (const auto& l : engine::lay_out_interface(w.world(), window))
            if (l.element->object().name() == name) {
                const Box b = box_of(l);
                return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
            }
        ADD_FAILURE() << name << " is not on screen at " << size_text(window);
        return {-1, -1};
    }
    // Press and release are each routed and followed by a frame of their own, at the same point
    // and with the same finger. Routing comes after each change of the touch, since the router has
    // to see the new state, and the window must be the one the point was computed for.
    void tap(Vec2 p, Vec2 window) {
        w->input().touch_down(0, p);
        router.route(w.world(), window);
        w.frames(1);
        w->input().touch_up(0, p);
        router.route(w.world(), window);
        w.frames(1);
    }

    game::Splash* menu = nullptr;
    game::Sound_Manager* sm = nullptr;
    engine::PointerRouter router;
};

TEST_F(BannerClearance, EveryMenuPanelAndDialogKeepsTheStripFree) {
    // Pointers to members let one list serve both to switch the panels and to name the one under
    // test.
    std::vector<engine::Ref<engine::Object> game::Splash::*> screens = {
        &game::Splash::Splash_Obj,     &game::Splash::CarSelect_Obj, &game::Splash::PartnerSelect_Obj,
        &game::Splash::Setting_Obj,    &game::Splash::Quit_Obj,      &game::Splash::NotEnough_Obj,
        &game::Splash::BuyConfirm_Obj, &game::Splash::RateUS_Obj,
    };
    for (auto screen : screens) {
        // One screen at a time, as the player meets them; the banner stays up.
        for (auto other : screens) (menu->*other)->set_active(other == screen);
        ASSERT_TRUE(banner_shown());
        // Comparing with an empty list, not just asking whether it is empty, makes a failure print
        // the path of each widget in the way.
        for (Vec2 window : kWindows)
            EXPECT_EQ(under_banner(window), std::vector<std::string>{})
                << (menu->*screen)->name() << " at " << size_text(window);
    }
}

TEST_F(BannerClearance, ATapAtTheMiddleOfEachBottomRowButtonRunsItsHandler) {
    struct Case {
        const char* button;
        bool alert;  // the alert sound, else the click
        // Null for a button that opens no dialog; close is then null too and is not called.
        engine::Ref<engine::Object> game::Splash::*opens;
        void (game::Splash::*close)();
    };
    const Case cases[] = {
        {"BT_Setting", true, &game::Splash::Setting_Obj, &game::Splash::BT_Setting_Close},
        {"BT_RateUS", false, nullptr, nullptr},
        {"BT_MoreGame", false, nullptr, nullptr},
        {"BT_Share", false, nullptr, nullptr},
        {"BT_Quit", true, &game::Splash::Quit_Obj, &game::Splash::BT_Quit_NO},
    };
    for (Vec2 window : kWindows)
        for (const Case& c : cases) {
            ASSERT_TRUE(banner_shown());
            engine::AudioSource& sound = c.alert ? *sm->BT_Sound_2 : *sm->BT_Sound;
            // The count must grow by exactly one: no change means the tap missed the button, and
            // two would mean the handler ran twice.
            const auto before = sound.play_count();
            tap(centre_of(c.button, window), window);
            EXPECT_EQ(sound.play_count(), before + 1) << c.button << " at " << size_text(window);
            // The dialog is closed again at once, so that it is not still up when the next button
            // is tapped.
            if (c.opens) {
                EXPECT_TRUE((menu->*c.opens)->active_self()) << c.button << " at " << size_text(window);
                (menu->*c.close)();
            }
        }
}

TEST_F(BannerClearance, LoadingScreenKeepsTheStripFreeAndTheCarOffTheCountAndTheBar) {
    menu->BT_Level(1);
    w.frames(1);
    ASSERT_EQ(w->scenes().active_scene(), "Loading");
    int frames = 0;
    // The cap of 400 frames turns a loading screen that never finishes into a failed check below,
    // not an endless loop.
    while (w->scenes().active_scene() == "Loading" && frames < 400) {
        ASSERT_TRUE(banner_shown());
        for (Vec2 window : kWindows) {
            EXPECT_EQ(under_banner(window), std::vector<std::string>{}) << size_text(window) << " frame " << frames;
            Box car{}, count{}, caption{}, bar{};
            // The layout is worked out anew for each frame and window, because the car moves while
            // the count runs.
            for (const auto& l : engine::lay_out_interface(w.world(), window)) {
                const std::string& n = l.element->object().name();
                if (n == "MoveCar_Obj") car = box_of(l);
                if (n == "Count_TXT") count = box_of(l);
                if (n == "Caption") caption = box_of(l);
                if (n == "Bar_Back") bar = box_of(l);
            }
            EXPECT_FALSE(car.overlaps(count)) << size_text(window) << " frame " << frames;
            EXPECT_FALSE(car.overlaps(caption)) << size_text(window) << " frame " << frames;
            EXPECT_FALSE(car.overlaps(bar)) << size_text(window) << " frame " << frames;
        }
        w.frames(1);
        ++frames;
    }
    EXPECT_EQ(w->scenes().active_scene(), "PlayArea_Final") << "the count ran to its end";
    // This also shows that the overlap checks above ran at more than 25 moments of the drive, not
    // just at its start.
    EXPECT_GT(frames, 25) << "the car drives while the count runs";
}

}  // namespace

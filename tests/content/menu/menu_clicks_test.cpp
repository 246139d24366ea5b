// A scripted click-through of the menu with real pointer events, routed to the widgets under
// them as the window would, at 1280x720.

#include <gtest/gtest.h>

#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "content/scenes/sound_object.hpp"
#include "game/front_end/Splash.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/pointer_router.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using testing_support::TestWorld;

// Routing and layout must use the same size, or the points from centre_of() would miss the
// widgets.
constexpr engine::Vec2 kWindow{1280, 720};

// Builds the real menu and drives it only through input: a test finds a widget's place in the
// current layout, sends touches there, and the router delivers them to whatever lies on top.
// Checks then read the prefs, the panels' active flags or the active scene. menu points into the
// Splash scene, so it is good only until another scene replaces it.
class MenuClicks : public ::testing::Test {
protected:
    void SetUp() override {
        w->scenes().register_scene("Splash", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                  content::build_sound_object(world);
                                                  // Made once and shared by all tests in the process,
                                                  // since each one builds the menu anew from the same
                                                  // art.
                                                  static const content::MenuArt art = content::make_menu_art();
                                                  content::build_menu(world, art);
                                              }});
        w->scenes().register_scene(
            "Loading", {nullptr, [](engine::World& world, engine::SceneAssets*) { world.create_object("Loading"); }});
        w->scenes().switch_now("Splash");
        frame();
        menu = w->find("Main Camera")->get_component<game::Splash>();
    }
    void frame() {
        // Routing comes first, so the input set since the last frame reaches the widgets before
        // the world runs its own frame.
        router.route(w.world(), kWindow);
        w.frames(1);
    }
    // The window point at the middle of the shown object with this name.
    engine::Vec2 centre_of(std::string_view name) {
        for (const auto& l : engine::lay_out_interface(w.world(), kWindow))
            if (l.element->object().name() == name) {
                engine::Vec2 c[4];
                l.corners(c);
                // Corners 0 and 2 are opposite each other, so their average is the middle: (100,
                // 200) and (300, 260) give (200, 230).
                return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            }
        // Marks the test as failed but lets it run on, since a fatal assertion cannot be used in a
        // function that returns a value. The point returned lies outside the window.
        ADD_FAILURE() << name << " is not on screen";
        return {-1, -1};
    }
    // Press and release each get their own frame; set together, the router would never see the
    // finger down.
    void click_at(engine::Vec2 p) {
        w->input().touch_down(0, p);
        frame();
        w->input().touch_up(0, p);
        frame();
    }
    void click(std::string_view name) { click_at(centre_of(name)); }

    TestWorld w;
    engine::PointerRouter router;
    game::Splash* menu = nullptr;
};

TEST_F(MenuClicks, SettingsMusicSwitchSliderAndClose) {
    click("BT_Setting");
    ASSERT_TRUE(menu->Setting_Obj->active_self());
    click("Music_BT");
    // The switch stores 1 for off, so one click from the default turns the music off.
    EXPECT_EQ(w.prefs().get_int(keys::MUSIC), 1);

    // Drag the effects slider to about a quarter.
    engine::Vec2 s = centre_of("Sound_Slider");
    w->input().touch_down(1, s);
    frame();
    // The press lands at the middle, value 0.5, and 95 pixels to the left takes off about a
    // quarter, which fits a track some 380 pixels wide in this window. The tolerance of 0.03 is
    // then about 11 pixels.
    w->input().touch_move(1, {s.x - 95, s.y});
    frame();
    w->input().touch_up(1, {s.x - 95, s.y});
    frame();
    EXPECT_NEAR(w.prefs().get_float(keys::SOUND_VOLUME), 0.25f, 0.03f);
    // Compared with the slider's actual value rather than a fixed "25%", because the drag is only
    // accurate to within the tolerance.
    EXPECT_EQ(menu->Sound_Persent_TXT->text(), game::Splash::percent_text(menu->Sound_Slider->value()));

    click("BT_Setting_Close");
    EXPECT_FALSE(menu->Setting_Obj->active_self());
}

TEST_F(MenuClicks, TheGraphicsButtonStepsThroughTheQualitiesAndShowsTheStoredOne) {
    // A damaged stored value reads as the automatic choice.
    w.prefs().set_int(keys::RENDER_QUALITY, 9);
    click("BT_Setting");
    // Looks the caption up on every call, so each check reads the text as it is now.
    auto caption = [&] { return w->find("BT_Quality")->find_child("Caption")->get_component<engine::Text>()->text(); };
    EXPECT_EQ(caption(), "GRAPHICS: AUTO");
    const struct {
        int stored;
        const char* shown;
    } steps[] = {{1, "GRAPHICS: LOW"}, {2, "GRAPHICS: MEDIUM"}, {3, "GRAPHICS: HIGH"}, {0, "GRAPHICS: AUTO"}};
    // The first press goes from the damaged 9 to 1, not to 10, because 9 counts as automatic,
    // which is 0. The fourth press wraps from 3 back to 0.
    for (const auto& step : steps) {
        click("BT_Quality");
        EXPECT_EQ(w.prefs().get_int(keys::RENDER_QUALITY), step.stored);
        EXPECT_EQ(caption(), step.shown);
    }
}

TEST_F(MenuClicks, ShownDialogCoversTheButtonsBeneath) {
    // Measured before the dialog opens, so that both presses below land on exactly the same point
    // and only what covers it differs.
    engine::Vec2 play = centre_of("BT_Play_Click");
    w->input().set_key(engine::Key::Back, true);
    frame();
    // Let go at once, so the frames run by the next click do not see Back still held.
    w->input().set_key(engine::Key::Back, false);
    ASSERT_TRUE(menu->Quit_Obj->active_self());
    click_at(play);
    EXPECT_TRUE(menu->Splash_Obj->active_self()) << "the quit dialog took the press";
    click("BT_Quit_NO");
    EXPECT_FALSE(menu->Quit_Obj->active_self());
    click_at(play);
    // With the dialog gone the same point reaches the play button, which shows that the earlier
    // press was blocked and not simply misplaced.
    EXPECT_TRUE(menu->CarSelect_Obj->active_self());
}

TEST_F(MenuClicks, LevelButtonReachesTheLoadingScreenWithItsLevel) {
    click("BT_Level_4");
    // The level is stored before the scene changes, and prefs belong to the world, so they can be
    // read after the menu is gone.
    EXPECT_EQ(w.prefs().get_int(keys::LVL_NO), 4);
    EXPECT_EQ(w->scenes().active_scene(), "Loading");
}

TEST_F(MenuClicks, APillUnderASwitchFlipsItLikeTheSwitch) {
    click("BT_Setting");
    click("Sound2_BT");
    EXPECT_EQ(w.prefs().get_int(keys::SOUND), 1);
    // One tap on the pill must change both pictures, the switch and the pill, as well as the
    // stored value.
    EXPECT_EQ(menu->Sound->texture(), menu->Sound_OFF);
    EXPECT_EQ(menu->Sound2->texture(), menu->Sound_OFF2);
    click("Music2_BT");
    EXPECT_EQ(w.prefs().get_int(keys::MUSIC), 1);
    EXPECT_EQ(menu->Music2->texture(), menu->Music_OFF2);
    click("Sound2_BT");
    EXPECT_EQ(w.prefs().get_int(keys::SOUND), 0);
    EXPECT_EQ(menu->Sound->texture(), menu->Sound_ON);
}

// The table holds pointers to members, so the same steps run for each dialog on the one menu. A
// null open means that the panel is activated directly.
TEST_F(MenuClicks, TheBackKeysQuitDialogOpensOnTopOfAnOpenDialogAndClosesBackToIt) {
    using Panel = engine::Ref<engine::Object> game::Splash::*;
    struct Case {
        const char* dialog;
        void (game::Splash::*open)();
        Panel shown;
        void (game::Splash::*close)();
    };
    const Case cases[] = {
        {"rate", nullptr, &game::Splash::RateUS_Obj, &game::Splash::BT_RateUS_Close},
        {"not enough", &game::Splash::BT_NotEnough_Open, &game::Splash::NotEnough_Obj,
         &game::Splash::BT_NotEnough_Close},
        {"buy", &game::Splash::BT_Buy_Dialog_Open, &game::Splash::BuyConfirm_Obj, &game::Splash::BT_Buy_Dialog_Close},
    };
    for (const Case& c : cases) {
        // The rate dialog opens by itself when the menu starts after a level asked for it.
        if (c.open)
            (menu->*c.open)();
        else
            (menu->*c.shown)->set_active(true);
        // Gives the dialog a frame on screen before Back is pressed, so the quit dialog really
        // opens over one already showing.
        frame();
        w->input().set_key(engine::Key::Back, true);
        frame();
        w->input().set_key(engine::Key::Back, false);
        ASSERT_TRUE(menu->Quit_Obj->active_self()) << c.dialog;
        // The click goes to the top widget at that point, so it closes the quit dialog only if
        // that is drawn above the other one. Each case closes its own dialog afterwards, leaving
        // the plain menu for the next.
        click("BT_Quit_NO");
        EXPECT_FALSE(menu->Quit_Obj->active_self()) << c.dialog << ": NO took the tap";
        EXPECT_TRUE((menu->*c.shown)->active_self()) << c.dialog << " is still open";
        (menu->*c.close)();
    }
}

}  // namespace

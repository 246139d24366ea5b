// The menu without a pointer: from the main panel the keyboard alone, or a pad alone, goes through
// the garage and the partner choice and starts level 1, the focus always on a button of the screen
// that shows; the back key keeps its menu meaning.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "content/scenes/sound_object.hpp"
#include "game/front_end/Splash.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/focus_navigator.hpp"
#include "platform/engine/ui/slider.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using engine::Key;
using engine::PadButton;
using testing_support::TestWorld;

// Fixture that opens the menu and keeps pointers to its Splash and its focus navigator. Both
// belong to the scene that is open, so a test that switches scenes must look them up again before
// using them.
class MenuFocus : public ::testing::Test {
protected:
    void SetUp() override {
        w->scenes().register_scene("Splash", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                  content::build_sound_object(world);
                                                  static const content::MenuArt art = content::make_menu_art();
                                                  content::build_menu(world, art);
                                              }});
        // A bare scene under this name is enough: the tests judge that a level has started by the
        // active scene's name and the stored level number.
        w->scenes().register_scene(
            "Loading", {nullptr, [](engine::World& world, engine::SceneAssets*) { world.create_object("Loading"); }});
        w->scenes().switch_now("Splash");
        w.frames(1);
        menu = w->find("Main Camera")->get_component<game::Splash>();
        // If several navigators exist the last one wins; if there are none, nav stays null.
        for (engine::FocusNavigator* n : w->find_all_components<engine::FocusNavigator>()) nav = n;
    }
    // Gives the name "none" both when there is no navigator and when nothing has the focus, so a
    // failed comparison prints a readable name instead of following a null pointer.
    std::string focused() const {
        engine::UiElement* b = nav ? nav->focused() : nullptr;
        return b ? b->object().name() : "none";
    }

    TestWorld w;
    game::Splash* menu = nullptr;
    engine::FocusNavigator* nav = nullptr;
};

// One way of working the menu: a press of its "go" control and a move.
struct Hands {
    const char* name;
    // The flag is the state of the control: true holds it down, false lets it go. A caller must
    // send both, with a frame after each, to make one press.
    std::function<void(TestWorld&, bool)> press;
    std::function<void(TestWorld&, bool)> right;
};

// Each row is run through the same steps, so Enter, Space and the pad's A button must behave
// alike. The two keyboard rows differ only in their press control and share the Right key.
const Hands kHands[] = {
    {"keyboard", [](TestWorld& w, bool d) { w->input().set_key(Key::Enter, d); },
     [](TestWorld& w, bool d) { w->input().set_key(Key::Right, d); }},
    {"space bar", [](TestWorld& w, bool d) { w->input().set_key(Key::Space, d); },
     [](TestWorld& w, bool d) { w->input().set_key(Key::Right, d); }},
    {"pad", [](TestWorld& w, bool d) { w->input().set_pad_button(0, PadButton::A, d); },
     [](TestWorld& w, bool d) { w->input().set_pad_button(0, PadButton::DpadRight, d); }},
};

// Each pair of hands makes the whole trip: wake the focus, PLAY, NEXT, then the partner screen's
// play button. All three share one world, so every round ends by reopening the menu.
TEST_F(MenuFocus, KeysOrAPadAloneGoThroughTheGarageAndStartLevelOne) {
    ASSERT_NE(nav, nullptr);
    for (const Hands& h : kHands) {
        SCOPED_TRACE(h.name);
        // Down for one frame and up for one frame makes a single complete press; without the
        // release, the next tap would find the control already held.
        auto tap = [&](const std::function<void(TestWorld&, bool)>& f) {
            f(w, true);
            w.frames(1);
            f(w, false);
            w.frames(1);
        };
        ASSERT_TRUE(menu->Splash_Obj->active_self());
        // The first press shows the focus on the main panel's PLAY.
        tap(h.press);
        // This press only reveals the focus and does not work the button, which is why PLAY needs
        // a second tap before the garage opens.
        EXPECT_TRUE(nav->showing());
        EXPECT_EQ(focused(), "BT_Play_Click");
        tap(h.press);
        ASSERT_TRUE(menu->CarSelect_Obj->active_self()) << "PLAY opens the garage";
        // The focus moves to a newly opened panel on a later frame, so one more is run before
        // asking where it is.
        w.frames(1);
        EXPECT_EQ(focused(), "BT_CarSelect_NEXT");
        // The garage's buttons are all within reach of the focus.
        EXPECT_GE(nav->focusable().size(), 4u);
        // A hidden panel's buttons must not be reachable, or the focus could land on something the
        // player cannot see.
        for (engine::UiElement* b : nav->focusable()) EXPECT_TRUE(b->object().active_in_hierarchy());
        tap(h.press);
        ASSERT_TRUE(menu->PartnerSelect_Obj->active_self()) << "NEXT opens the partner choice";
        w.frames(1);
        EXPECT_EQ(focused(), "BT_Play");
        tap(h.press);
        EXPECT_EQ(w->scenes().active_scene(), "Loading");
        EXPECT_EQ(w.prefs().get_int(keys::LVL_NO), 1);
        // Back to the menu for the next pair of hands.
        w->scenes().switch_now("Splash");
        w.frames(1);
        // The switch built a new menu, so both pointers are fetched again; the new navigator also
        // starts with its focus hidden, as the next round expects.
        menu = w->find("Main Camera")->get_component<game::Splash>();
        for (engine::FocusNavigator* n : w->find_all_components<engine::FocusNavigator>()) nav = n;
    }
}

TEST_F(MenuFocus, ArrowsReachTheLevelTilesAndATileStartsItsLevel) {
    for (const Hands& h : kHands) {
        SCOPED_TRACE(h.name);
        // The round before left its tile's number in this preference, so it is reset to give every
        // pair of hands the same start.
        w.prefs().set_int(keys::LVL_NO, 1);
        auto tap = [&](const std::function<void(TestWorld&, bool)>& f) {
            f(w, true);
            w.frames(1);
            f(w, false);
            w.frames(1);
        };
        tap(h.press);
        ASSERT_EQ(focused(), "BT_Play_Click");
        // Right of PLAY lie the level tiles.
        tap(h.right);
        const std::string tile = focused();
        // Looking for the prefix at position 0 only makes this a starts-with test. The exact tile
        // is left open, since it depends on where the move lands.
        ASSERT_EQ(tile.rfind("BT_Level_", 0), 0u) << tile;
        tap(h.press);
        EXPECT_EQ(w->scenes().active_scene(), "Loading");
        // "BT_Level_" is nine characters long, so substr(9) leaves the number: "BT_Level_3" must
        // store 3. One press on a tile starts the level directly, without the garage or the
        // partner choice.
        EXPECT_EQ(w.prefs().get_int(keys::LVL_NO), std::stoi(tile.substr(9)));
        w->scenes().switch_now("Splash");
        w.frames(1);
        menu = w->find("Main Camera")->get_component<game::Splash>();
        for (engine::FocusNavigator* n : w->find_all_components<engine::FocusNavigator>()) nav = n;
    }
}

TEST_F(MenuFocus, TheSettingsSwitchesAndVolumesAreWorkedWithKeys) {
    auto tap = [&](Key k) {
        w->input().set_key(k, true);
        w.frames(1);
        w->input().set_key(k, false);
        w.frames(1);
    };
    tap(Key::Enter);
    ASSERT_EQ(focused(), "BT_Play_Click");
    // Below PLAY is the bottom row, RATE nearest, SETTINGS left of it.
    tap(Key::Down);
    ASSERT_EQ(focused(), "BT_RateUS");
    tap(Key::Left);
    ASSERT_EQ(focused(), "BT_Setting");
    tap(Key::Enter);
    ASSERT_TRUE(menu->Setting_Obj->active_self());
    w.frames(1);
    EXPECT_EQ(focused(), "BT_Setting_Close");
    // Round the panel with Tab to the effects volume, and a step of it with Left.
    for (int i = 0; i < 12 && focused() != "Sound_Slider"; ++i) tap(Key::Tab);
    ASSERT_EQ(focused(), "Sound_Slider");
    // Read before the key is pressed, because the expected volume is worked out from it.
    const float before = menu->Sound_Slider->value();
    tap(Key::Left);
    // One step is 0.1 and stops at zero: 0.8 becomes 0.7, while 0.05 becomes 0. The small
    // tolerance allows for float rounding, and reading the preference shows that the step is also
    // stored.
    EXPECT_NEAR(w.prefs().get_float(keys::SOUND_VOLUME), std::max(before - 0.1f, 0.0f), 1e-4f);
    // The music switch is a button like any other.
    for (int i = 0; i < 12 && focused() != "Music_BT"; ++i) tap(Key::Tab);
    ASSERT_EQ(focused(), "Music_BT");
    // The test compares with the earlier value, so it holds whether the music starts on or off.
    const int music = w.prefs().get_int(keys::MUSIC);
    tap(Key::Space);
    EXPECT_NE(w.prefs().get_int(keys::MUSIC), music);
    for (int i = 0; i < 12 && focused() != "BT_Setting_Close"; ++i) tap(Key::Tab);
    tap(Key::Enter);
    EXPECT_FALSE(menu->Setting_Obj->active_self());
}

// The dialog is opened with the back key and answered with the pad, so the focus has to work
// across both devices.
TEST_F(MenuFocus, TheQuitDialogTakesTheFocusAndItsSafeAnswerIsFirst) {
    w->input().set_key(Key::Back, true);
    w.frames(1);
    w->input().set_key(Key::Back, false);
    w.frames(1);
    ASSERT_TRUE(menu->Quit_Obj->active_self());
    // As on the main panel, the first A only shows the focus. It must not answer the dialog, and
    // it must land on NO so that a hasty second press does not quit.
    w->input().set_pad_button(0, PadButton::A, true);
    w.frames(1);
    w->input().set_pad_button(0, PadButton::A, false);
    w.frames(1);
    EXPECT_EQ(focused(), "BT_Quit_NO");
    for (engine::UiElement* b : nav->focusable()) {
        // Climbs from the button through its parents until it meets the dialog or runs out. Ending
        // on null means the button lies outside the dialog and should not take the focus while it
        // is open.
        const engine::Object* o = &b->object();
        while (o && o != menu->Quit_Obj.get()) o = o->parent();
        EXPECT_NE(o, nullptr) << b->object().name() << " lies under the dialog";
    }
    // The second A works the focused NO: the dialog closes, no quit is requested, and a frame
    // later the focus is back on PLAY.
    w->input().set_pad_button(0, PadButton::A, true);
    w.frames(1);
    w->input().set_pad_button(0, PadButton::A, false);
    w.frames(1);
    EXPECT_FALSE(menu->Quit_Obj->active_self());
    EXPECT_FALSE(w->quit_requested());
    w.frames(1);
    EXPECT_EQ(focused(), "BT_Play_Click");
}

}  // namespace

// The settings' desktop page, clicked through as a player would at 1280x720: its on/off buttons
// write their keys and say their state, the progress reset asks first and then leaves a first
// launch's coins, and the about screen shows the version, the licence and every notice of
// THIRD_PARTY.

#include "content/menu/desktop_pages.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/menu/about_notices.hpp"
#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "content/scenes/sound_object.hpp"
#include "game/front_end/Splash.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/pointer_router.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using testing_support::TestWorld;

// Layout and pointer routing both take this size, so a point worked out from the layout lands on
// the same element when it is pressed.
constexpr engine::Vec2 kWindow{1280, 720};

// Every test starts with the menu open, the settings shown and the desktop page on top, reached by
// real presses rather than by calling handlers.
class DesktopPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is registered, not built, so the reset can open it again through the same
        // function. The art is made at the first load and kept for the rest of the run, since
        // later worlds use it too.
        w->scenes().register_scene("Splash", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                  content::build_sound_object(world);
                                                  static const content::MenuArt art = content::make_menu_art();
                                                  content::build_menu(world, art);
                                              }});
        w->scenes().switch_now("Splash");
        // The menu needs one frame before the first press.
        frame();
        click("BT_Setting");
        click("BT_Desktop");
    }
    // The router goes first, so a touch set just before is turned into a press or release before
    // the world's step, and the step then shows its effect.
    void frame() {
        router.route(w.world(), kWindow);
        w.frames(1);
    }
    // Takes the first laid-out element of that name and averages two opposite corners, so it does
    // not matter which corner comes first: (600, 300) and (680, 340) give (640, 320).
    engine::Vec2 centre_of(std::string_view name) {
        for (const auto& l : engine::lay_out_interface(w.world(), kWindow))
            if (l.element->object().name() == name) {
                engine::Vec2 c[4];
                l.corners(c);
                return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            }
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // a point outside the window is returned; the press that follows then hits nothing.
        ADD_FAILURE() << name << " is not on screen";
        return {-1, -1};
    }
    // Press and release each get a frame of their own, because the router must see the finger down
    // before it sees it lifted. Both use the point found beforehand, even if the press moves or
    // hides the element.
    void click(std::string_view name) {
        const engine::Vec2 p = centre_of(name);
        w->input().touch_down(0, p);
        frame();
        w->input().touch_up(0, p);
        frame();
    }
    // An object that does not exist counts as not shown, so a check for false does not prove that
    // the name is right.
    bool shown(const char* name) {
        engine::Object* o = w->find(name);
        return o && o->active_in_hierarchy();
    }
    // Nothing is checked on the way: the button must exist and have a child "Caption" with a Text.
    std::string caption(const char* button) {
        return w->find(button)->find_child("Caption")->get_component<engine::Text>()->text();
    }
    TestWorld w;
    engine::PointerRouter router;
};

TEST_F(DesktopPagesTest, MoreOpensThePageAndEachButtonWritesItsKeyAndSaysItsState) {
    ASSERT_TRUE(shown("Desktop_Obj"));
    // These are the states of an empty store: fullscreen and the frame counter are off, vsync is
    // on.
    EXPECT_EQ(caption("BT_Fullscreen"), "FULLSCREEN (F11): OFF");
    EXPECT_EQ(caption("BT_Vsync"), "VSYNC: ON");
    EXPECT_EQ(caption("BT_Frame_Counter"), "FRAME COUNTER (F3): OFF");
    click("BT_Fullscreen");
    EXPECT_EQ(w.prefs().get_int(keys::WINDOW_FULLSCREEN), 1);
    EXPECT_EQ(caption("BT_Fullscreen"), "FULLSCREEN (F11): ON");
    click("BT_Vsync");
    // This key is stored the other way round: 1 means vsync is off. That is how a missing key can
    // leave it on.
    EXPECT_EQ(w.prefs().get_int(keys::VSYNC_OFF), 1);
    EXPECT_EQ(caption("BT_Vsync"), "VSYNC: OFF");
    click("BT_Frame_Counter");
    EXPECT_EQ(w.prefs().get_int(keys::FRAME_COUNTER), 1);
    // F3 in the window turns the counter off again; the caption follows the key.
    w.prefs().set_int(keys::FRAME_COUNTER, 0);
    frame();
    EXPECT_EQ(caption("BT_Frame_Counter"), "FRAME COUNTER (F3): OFF");
    click("BT_Vsync");
    EXPECT_EQ(w.prefs().get_int(keys::VSYNC_OFF), 0);
    click("BT_Desktop_Close");
    EXPECT_FALSE(shown("Desktop_Obj"));
    // Closing the page uncovers the settings it was opened from, not the main menu.
    EXPECT_TRUE(shown("Setting_Obj"));
}

TEST_F(DesktopPagesTest, TheResetAsksFirstThenLeavesAFirstLaunchsCoins) {
    // All three values differ from a first launch's, so what the reset changes and what it spares
    // can be told apart: coins and level are progress, the frame counter is a setting.
    w.prefs().set_int(keys::CURRENT_GOLD, 98765);
    w.prefs().set_int(keys::LVL_NO, 6);
    w.prefs().set_int(keys::FRAME_COUNTER, 1);
    click("BT_Reset");
    ASSERT_TRUE(shown("Reset_Obj"));
    click("BT_Reset_NO");
    EXPECT_FALSE(shown("Reset_Obj"));
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 98765) << "keeping changes nothing";

    click("BT_Reset");
    click("BT_Reset_YES");
    // One more frame after the click, so the menu has been opened again before its scene and purse
    // label are read.
    frame();
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 500);
    EXPECT_EQ(w.prefs().get_int(keys::LVL_NO), 1);
    EXPECT_EQ(w.prefs().get_int(keys::FRAME_COUNTER), 1) << "settings stay";
    // The menu is opened anew: its purse shows the first launch's coins.
    EXPECT_EQ(w->scenes().active_scene(), "Splash");
    EXPECT_FALSE(shown("Reset_Obj"));
    EXPECT_EQ(w->find("CurrentGold_TXT")->get_component<engine::Text>()->text(), "500");
}

TEST_F(DesktopPagesTest, TheAboutScreenShowsTheVersionTheLicenceAndEveryNotice) {
    click("BT_About");
    ASSERT_TRUE(shown("About_Obj"));
    std::vector<std::string> texts;
    // Only texts whose whole chain of parents is active are collected, so a caption on a closed
    // page cannot satisfy a check.
    for (engine::Text* t : w->find_all_components<engine::Text>())
        if (t->object().active_in_hierarchy()) texts.push_back(t->text());
    // Compares whole strings: a notice that is cut short or joined with another text does not
    // count.
    auto on_screen = [&texts](const std::string& s) {
        for (const std::string& t : texts)
            if (t == s) return true;
        return false;
    };
    EXPECT_TRUE(on_screen(std::string(engine::app_info::kProductName) + " " + std::string(engine::app_info::kVersion)));
    EXPECT_TRUE(on_screen("(c) Small Garage Games, under the MIT licence"));
    for (const content::Notice& n : content::third_party_notices())
        EXPECT_TRUE(on_screen(std::string(n.name) + ": " + std::string(n.shown))) << n.name;
    // Every line fits inside the about frame.
    const auto layout = engine::lay_out_interface(w.world(), kWindow);
    // If no frame is found both corners stay at zero, and a notice lying to the right of 0 then
    // fails the check below.
    engine::Vec2 frame_min{}, frame_max{};
    for (const auto& l : layout)
        if (l.element->object().name() == "Frame" && l.element->object().parent()->parent() == w->find("About_Obj")) {
            // The name "Frame" alone is not enough to pick it; the element must also be a
            // grandchild of About_Obj.
            engine::Vec2 c[4];
            l.corners(c);
            frame_min = c[0];
            frame_max = c[2];
        }
    // Only the horizontal extent is compared. Taking the smaller and larger x of opposite corners
    // makes the result independent of the order in which the layout lists them.
    for (const auto& l : layout) {
        if (l.element->object().name().rfind("Notice_", 0) != 0) continue;
        engine::Vec2 c[4];
        l.corners(c);
        EXPECT_GE(std::min(c[0].x, c[2].x), std::min(frame_min.x, frame_max.x)) << l.element->object().name();
        EXPECT_LE(std::max(c[0].x, c[2].x), std::max(frame_min.x, frame_max.x)) << l.element->object().name();
    }
    click("BT_About_Close");
    EXPECT_FALSE(shown("About_Obj"));
}

// The about screen's list and THIRD_PARTY name the same libraries with the same licences.
TEST(AboutNotices, AreTheListOfThirdParty) {
    // This source lies three folders below the project's root, in tests/content/menu, hence the
    // three steps up. The path comes from the compiler, so the sources must still be where they
    // were built.
    const auto root = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "..";
    std::ifstream in(root / "THIRD_PARTY");
    ASSERT_TRUE(in) << "cannot read THIRD_PARTY";
    std::vector<std::pair<std::string, std::string>> entries;
    std::string line;
    while (std::getline(in, line)) {
        // "name | use | licence | copyright | package"
        std::vector<std::string> fields;
        std::stringstream s(line);
        std::string f;
        while (std::getline(s, f, '|')) {
            // Cuts the spaces at both ends: " MIT " gives b = 1 and e = 3, so substr(1, 3) is
            // "MIT". A field of nothing but spaces has no first character and is kept as an empty
            // string, so the fields after it keep their places.
            const auto b = f.find_first_not_of(' '), e = f.find_last_not_of(' ');
            fields.push_back(b == std::string::npos ? std::string() : f.substr(b, e - b + 1));
        }
        // Prose lines fall out because they do not split into five fields; the line describing the
        // format does, so it is excluded by its first field. Fields 0 and 2 are the name and the
        // licence.
        if (fields.size() == 5 && fields[0] != "Each entry: name") entries.emplace_back(fields[0], fields[2]);
    }
    const auto notices = content::third_party_notices();
    // Must stop the test on a mismatch, because the loop indexes the entries by the number of
    // notices. The order of the two lists has to agree as well.
    ASSERT_EQ(entries.size(), notices.size());
    for (std::size_t i = 0; i < notices.size(); ++i) {
        EXPECT_EQ(entries[i].first, notices[i].name);
        EXPECT_EQ(entries[i].second, notices[i].licence) << entries[i].first;
    }
}

}  // namespace

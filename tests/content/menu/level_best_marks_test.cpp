// The menu shows each finished level's best time and best stars under its button, clear of every other
// button, and the settings' ghost switch flips the ghost on and off, clicked as a player would.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/laid_out_boxes.hpp"
#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "content/scenes/sound_object.hpp"
#include "game/front_end/Level_Button_Marks.hpp"
#include "game/front_end/Splash.hpp"
#include "game/level/Best_Time.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/pointer_router.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using game::Best_Time;
using testing_support::Box;
using testing_support::box_of;
using testing_support::kWindows;
using testing_support::size_text;

// Fixture that drives the real menu scene inside a TestWorld. A test writes its results with
// best() first and then calls open(), which builds the scene and fills in marks; lit() and label()
// dereference marks, so neither may be used before open().
class LevelBestMarks : public ::testing::Test {
protected:
    void SetUp() override {
        // The art is a function-local static: it is made the first time the scene is built, shared
        // by the tests of this fixture that follow in the same process, and outlives each test's
        // world.
        w->scenes().register_scene("Splash", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                  content::build_sound_object(world);
                                                  static const content::MenuArt art = content::make_menu_art();
                                                  content::build_menu(world, art);
                                              }});
        w->scenes().register_scene(
            "Loading", {nullptr, [](engine::World& world, engine::SceneAssets*) { world.create_object("Loading"); }});
    }
    // Builds the menu from whatever the preferences hold at that moment, runs two frames, and
    // takes the first Level_Button_Marks found. The scene must hold at least one, since front() on
    // an empty vector is undefined.
    void open() {
        w->scenes().switch_now("Splash");
        w.frames(2);
        marks = w->find_all_components<game::Level_Button_Marks>().front();
    }
    // Levels count from 1 here. Time and stars live under separate keys built from a prefix and
    // the level, and both are written together; a level never passed to this method is the test's
    // unfinished case.
    void best(int level, float seconds, int stars) {
        w.prefs().set_float(Best_Time::key(keys::BEST_TIME_, level), seconds);
        w.prefs().set_int(Best_Time::key(keys::BEST_STARS_, level), stars);
    }
    // A finished level shows its unearned stars too, so being active is not enough: a star counts
    // only when it also has the Star_On colour. With 2 stars stored, all of the level's stars are
    // active but this returns 2.
    int lit(int level) {
        int n = 0;
        for (const auto& star : marks->BestStar_IMG[static_cast<std::size_t>(level - 1)])
            if (star->object().active_in_hierarchy() && star->color() == marks->Star_On) ++n;
        return n;
    }
    // The arrays count from 0, so level 1 reads entry 0. The reference belongs to the scene that
    // open() built.
    engine::Text& label(int level) { return *marks->BestTime_TXT[static_cast<std::size_t>(level - 1)]; }

    testing_support::TestWorld w;
    game::Level_Button_Marks* marks = nullptr;
};

TEST_F(LevelBestMarks, AFinishedLevelShowsItsBestTimeAndStarsAndAnUnfinishedOneNeither) {
    // The three times pin the format of minutes, two-digit seconds and hundredths. 61.5 gives
    // 1:01.50, and 300 gives 5:00.00. 100.004 must read 1:40.01, so a part of a hundredth counts
    // as a whole one; rounding to the nearest would give 1:40.00.
    best(2, 61.5f, 2);
    best(7, 100.004f, 3);
    best(9, 300, 1);
    open();
    ASSERT_EQ(marks->BestTime_TXT.size(), 10u);
    ASSERT_EQ(marks->BestStar_IMG.size(), 10u);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        // These are exactly the levels given a best above. The other seven must hide the label and
        // every star, not show an empty or zero time.
        const bool finished = level == 2 || level == 7 || level == 9;
        EXPECT_EQ(label(level).object().active_in_hierarchy(), finished);
        for (const auto& star : marks->BestStar_IMG[static_cast<std::size_t>(level - 1)])
            EXPECT_EQ(star->object().active_in_hierarchy(), finished);
    }
    EXPECT_EQ(label(2).text(), "1:01.50");
    EXPECT_EQ(lit(2), 2);
    EXPECT_EQ(label(7).text(), "1:40.01");
    EXPECT_EQ(lit(7), 3);
    EXPECT_EQ(label(9).text(), "5:00.00");
    EXPECT_EQ(lit(9), 1);
    // A better run later shows at once.
    best(2, 55.25f, 3);
    // One frame is all the running menu gets to pick up the new values; the scene is not opened
    // again, so marks read only at start-up would fail here.
    w.frames(1);
    EXPECT_EQ(label(2).text(), "0:55.25");
    EXPECT_EQ(lit(2), 3);
}

TEST_F(LevelBestMarks, TimesAndStarsStayClearOfEveryButtonOnAnyWindow) {
    // Every level gets a result so that all the marks are on screen together and the overlap check
    // covers each button's surroundings.
    for (int level = 1; level <= 10; ++level) best(level, 599.99f, 2);
    // Written before open() so that the menu comes up with level 6 already chosen.
    w.prefs().set_int(keys::LVL_NO, 6);
    open();
    for (engine::Vec2 window : kWindows) {
        std::vector<std::pair<std::string, Box>> marks_boxes, buttons;
        // The same open scene is laid out afresh for each window shape, so only the window changes
        // between rounds.
        for (const auto& l : engine::lay_out_interface(w.world(), window)) {
            const engine::Object& o = l.element->object();
            // The marks have the same names under every level, so the parent's name is what tells
            // them apart in a failure message. An element without a parent gets an empty prefix.
            const std::string level = o.parent() ? o.parent()->name() : "";
            if (o.name() == "Best_Time" || o.name().starts_with("Best_Star_"))
                marks_boxes.emplace_back(level + "/" + o.name(), box_of(l));
            // The buttons themselves, and the ring around the chosen level.
            if ((o.name().starts_with("BT_") && o.get_component<engine::Button>()) || o.name() == "Selected" ||
                o.name() == "Levels_Title")
                buttons.emplace_back(o.name() == "Selected" ? level + "/Selected" : o.name(), box_of(l));
        }
        // Ten levels with one time and three stars each make 40 boxes. Without this count, a
        // renamed or hidden mark would drop out of the loops below and the test would pass without
        // checking it.
        ASSERT_EQ(marks_boxes.size(), 40u) << size_text(window);
        for (const auto& [name, box] : marks_boxes)
            for (const auto& [other, other_box] : buttons)
                EXPECT_FALSE(box.overlaps(other_box)) << name << " and " << other << " at " << size_text(window);
        // Starting j at i + 1 compares each pair once and never a box with itself.
        for (std::size_t i = 0; i < marks_boxes.size(); ++i)
            for (std::size_t j = i + 1; j < marks_boxes.size(); ++j)
                EXPECT_FALSE(marks_boxes[i].second.overlaps(marks_boxes[j].second))
                    << marks_boxes[i].first << " and " << marks_boxes[j].first << " at " << size_text(window);
    }
}

TEST_F(LevelBestMarks, TheSettingsGhostSwitchFlipsTheGhostAndSaysWhich) {
    open();
    engine::PointerRouter router;
    const engine::Vec2 window{1280, 720};
    // Clicks the centre of the named element with a touch held for one frame. The position comes
    // from a fresh layout each time, because an earlier click may have changed what is shown, and
    // that layout uses the same window as the router so the coordinates agree.
    auto click = [&](const std::string& name) {
        // A negative x marks "not found"; the assertion below relies on it to stop before a touch
        // is sent.
        engine::Vec2 at{-1, -1};
        for (const auto& l : engine::lay_out_interface(w.world(), window))
            if (l.element->object().name() == name) {
                const Box b = box_of(l);
                at = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
            }
        ASSERT_GE(at.x, 0) << name << " is not on screen";
        // The touch state has to be set before route() is called, and press and release are routed
        // in separate frames, so that the button sees a whole click.
        w->input().touch_down(0, at);
        router.route(w.world(), window);
        w.frames(1);
        w->input().touch_up(0, at);
        router.route(w.world(), window);
        w.frames(1);
    };
    click("BT_Setting");
    engine::Object* ghost = w->find("BT_Ghost");
    ASSERT_NE(ghost, nullptr);
    // The reference is kept across the clicks below, so the later checks read the same Text object
    // as it changes.
    const engine::Text& caption = *ghost->find_child("Caption")->get_component<engine::Text>();
    EXPECT_EQ(caption.text(), "GHOST CAR: ON");
    // The stored number runs opposite to the caption: 0 means the ghost is on and 1 means it is
    // off. Two clicks must bring both back to where they began.
    EXPECT_EQ(w.prefs().get_int(keys::GHOST), 0);
    click("BT_Ghost");
    EXPECT_EQ(w.prefs().get_int(keys::GHOST), 1);
    EXPECT_EQ(caption.text(), "GHOST CAR: OFF");
    click("BT_Ghost");
    EXPECT_EQ(w.prefs().get_int(keys::GHOST), 0);
    EXPECT_EQ(caption.text(), "GHOST CAR: ON");
    // It stands clear of the settings' other parts.
    for (engine::Vec2 shape : kWindows) {
        Box switch_box{};
        std::vector<std::pair<std::string, Box>> others;
        for (const auto& l : engine::lay_out_interface(w.world(), shape)) {
            const engine::Object& o = l.element->object();
            // Keeps only direct children of an object named Frame that itself has a parent. Deeper
            // parts, such as the switch's own Caption, are skipped, as they lie inside their
            // parent and would count as overlaps.
            if (!o.parent() || o.parent()->name() != "Frame" || o.parent()->parent() == nullptr) continue;
            if (o.name() == "BT_Ghost")
                switch_box = box_of(l);
            else if (o.name() != "Title")
                others.emplace_back(o.name(), box_of(l));
        }
        // The sound and music switches, pills, sliders and figures, the quality button and close.
        ASSERT_GE(others.size(), 10u) << size_text(shape);
        for (const auto& [name, box] : others)
            EXPECT_FALSE(switch_box.overlaps(box)) << "BT_Ghost and " << name << " at " << size_text(shape);
    }
}

}  // namespace

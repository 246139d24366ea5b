// The level's screens and keys: pausing freezes the player's car and the clock while the
// obstacles keep moving, the pause screen keeps the banner's strip free on wide, 4:3 and tall
// windows, every button of the driving screen is there and no two overlap in any control mode,
// every way out of the level goes where the scene map says, the rate dialog comes before the next
// level when due, the suspension and repair buttons act, and each desktop key reaches its handler
// (the driving keys do nothing while paused).

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/laid_out_boxes.hpp"
#include "content/level/level_world.hpp"
#include "game/props/MoveObject_PlusRotate.hpp"
#include "game/props/Suspence.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/drive_sources.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/vehicle_camera.hpp"

namespace {

namespace keys = game::keys;
using engine::Vec2;
using engine::Vec3;
using game::PlayArea;

using testing_support::Box;
using testing_support::box_of;
using testing_support::kWindows;
using testing_support::size_text;

// The walk starts at the object itself, so an object named root counts as under it, and the search
// ends with false once a parent is null.
bool under(const engine::Object& o, const char* root) {
    for (const engine::Object* p = &o; p; p = p->parent())
        if (p->name() == root) return true;
    return false;
}

// The car is looked up through play on each call and dereferenced unchecked, so a test has to open
// a level before it asks for car().
class LevelScreens : public testing_support::LevelWorld {
protected:
    vehicle::VehicleController& car() { return *play->player_car(); }
    // The key is down for one frame and up for the next. Without the second frame, two calls in a
    // row with the same key would release it and press it again with no frame between, and the
    // game could not see two presses, as the pause and resume by Back need.
    void key(engine::Key k) {
        w->input().set_key(k, true);
        w.frames(1);
        w->input().set_key(k, false);
        w.frames(1);
    }
};

TEST_F(LevelScreens, PauseFreezesThePlayersCarAndTheClockButNotTheObstacles) {
    open_level(2, false);
    auto blocks = w->find_all_components<game::MoveObject_PlusRotate>();
    // front() on an empty vector is undefined, so a level without moving blocks has to stop the
    // test here.
    ASSERT_FALSE(blocks.empty());
    engine::Object& block = blocks.front()->object();
    // Rolling when the pause comes.
    car().body()->set_velocity(car().object().transform().rotation().rotate({0, 0, 8}));
    w.frames(3);
    ASSERT_TRUE(click("Pause_BT"));
    w.frames(1);
    ASSERT_TRUE(shown("Pause_Can"));
    // The readings are taken once the pause screen is up, so the way the car rolled before and
    // during the pause frame does not count against the 0.01 it may move afterwards.
    const Vec3 car_at = car().object().transform().position();
    const Vec3 block_at = block.transform().position();
    const float left = PlayArea::timeLeft;
    w.run_for(2);
    EXPECT_LT((car().object().transform().position() - car_at).length(), 0.01f);
    EXPECT_GT((block.transform().position() - block_at).length(), 0.5f) << "the obstacles keep moving";
    EXPECT_FLOAT_EQ(PlayArea::timeLeft, left);
    EXPECT_FALSE(shown("Touch_Panel"));

    ASSERT_TRUE(click("BT_Resume"));
    w.run_for(1);
    EXPECT_FALSE(shown("Pause_Can"));
    EXPECT_TRUE(shown("Touch_Panel"));
    EXPECT_FALSE(car().body()->is_kinematic());
    // One second has run since the resume, and at least 0.9 of it must have come off the clock:
    // with 100 left at the pause, it must now read below 99.1.
    EXPECT_LT(PlayArea::timeLeft, left - 0.9f);
}

TEST_F(LevelScreens, ThePauseScreenKeepsTheBannersStripFree) {
    open_level(1);
    w.run_for(2);
    ASSERT_TRUE(click("Pause_BT"));
    w.run_for(2);
    engine::Object* banner = w->find("AdBanner");
    ASSERT_TRUE(banner && banner->active_in_hierarchy());
    for (Vec2 window : kWindows) {
        const auto layout = engine::lay_out_interface(w.world(), window);
        // The strip starts out empty at the window's bottom edge, since y grows downwards. If the
        // layout holds no AdBanner the value stays there and the assert below fails, instead of a
        // strip of no height letting every box pass.
        float strip_top = window.y;
        for (const auto& l : layout)
            if (l.element->object().name() == "AdBanner") strip_top = box_of(l).top;
        ASSERT_LT(strip_top, window.y) << size_text(window);
        // The strip takes the window's whole width from the banner's top edge down, so a widget
        // standing beside a narrower banner counts as covering it too.
        const Box strip{0, strip_top, window.x, window.y};
        std::vector<std::string> found;
        for (const auto& l : layout) {
            const engine::Object& o = l.element->object();
            if (!under(o, "Level_Canvas")) continue;
            const Box b = box_of(l);
            // Boxes as wide as the window, to within half a pixel, are passed over: at 1280 wide,
            // that is 1279.5 and more. A full-screen panel would otherwise overlap the strip at
            // every shape of window.
            if (b.right - b.left >= window.x - 0.5f) continue;
            if (b.overlaps(strip)) found.push_back(o.name());
        }
        // Collecting the names and comparing with an empty list makes a failure print every widget
        // in the strip at once.
        EXPECT_EQ(found, std::vector<std::string>{}) << size_text(window);
    }
}

TEST_F(LevelScreens, EveryButtonOfTheDrivingScreenIsThereAndNoTwoOverlapInAnyControlMode) {
    open_level(1, false);
    const std::set<std::string> always = {
        "Pause_BT",     "BT_Touch_Restart", "BT_Touch_Home", "BT_Reset",   "BT_Reset_Free",  "BT_Horn",   "BT_Susp_Up",
        "BT_Susp_Down", "BT_Susp_Middle",   "BT_Camera",     "BT_Control", "BT_Mode_Change", "BT_Repair", "Gas",
        "Brake",        "Handbrake",        "Nitro",         "Gear"};
    struct Mode {
        int number;
        std::set<std::string> also;  // the steering widgets of this mode
    };
    // Mode 2 adds no button of its own, so there the screen must show the common set and nothing
    // else.
    const Mode modes[] = {{1, {"Left", "Right"}}, {2, {}}, {3, {"SteeringWheel"}}};
    for (const Mode& mode : modes) {
        // BT_Control steps to the next mode and wraps after 3, so the preference is set one step
        // short: 3 before the click for mode 1, 1 for mode 2, 2 for mode 3. The click then makes
        // the change itself, and the assert below confirms where it landed.
        w.prefs().set_int(keys::CONTROL_NO, mode.number == 1 ? 3 : mode.number - 1);
        ASSERT_TRUE(click("BT_Control"));
        w.frames(2);
        ASSERT_EQ(w.prefs().get_int(keys::CONTROL_NO), mode.number);
        std::set<std::string> wanted = always;
        wanted.insert(mode.also.begin(), mode.also.end());
        for (Vec2 window : kWindows) {
            std::vector<std::pair<std::string, Box>> buttons;
            std::set<std::string> seen;
            for (const auto& l : engine::lay_out_interface(w.world(), window)) {
                const engine::Object& o = l.element->object();
                // One box per button: its object's first widget.
                if (under(o, "Level_Canvas") && o.get_component<engine::Button>() && seen.insert(o.name()).second)
                    buttons.emplace_back(o.name(), box_of(l));
            }
            // The sets must be equal, so a steering widget left over from another mode fails just
            // as a missing button does.
            EXPECT_EQ(seen, wanted) << "mode " << mode.number << " at " << size_text(window);
            // Starting j after i compares each pair once and no button with itself: the 20 buttons
            // of mode 1 give 190 pairs.
            for (std::size_t i = 0; i < buttons.size(); ++i)
                for (std::size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(buttons[i].second.overlaps(buttons[j].second))
                        << buttons[i].first << " and " << buttons[j].first << " in mode " << mode.number << " at "
                        << size_text(window);
        }
    }
}

TEST_F(LevelScreens, EveryWayOutOfTheLevelGoesWhereTheSceneMapSays) {
    struct Case {
        const char* button;
        const char* screen;  // raised first: the pause, the goal reached or the level lost
        const char* scene;
        int chk_home;
        int level_after;
    };
    // Home on the driving screen goes straight to Splash with CHK_HOME left at 0, while Home on
    // the pause, lost and goal screens passes through Loading with CHK_HOME at 1 to tell it where
    // to go. Only BT_Next changes the level, from 3 to 4.
    const Case cases[] = {
        {"BT_Touch_Restart", nullptr, "Loading", 0, 3}, {"BT_Touch_Home", nullptr, "Splash", 0, 3},
        {"BT_Restart", "pause", "Loading", 0, 3},       {"BT_Home", "pause", "Loading", 1, 3},
        {"BT_Failed_Restart", "lost", "Loading", 0, 3}, {"BT_Failed_Home", "lost", "Loading", 1, 3},
        {"BT_Complete_Home", "goal", "Loading", 1, 3},  {"BT_Next", "goal", "Loading", 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each click leaves the level, so every row needs it opened afresh.
        open_level(3, false);
        // With RATE_CLICK at 1 the rate dialog does not come up, which would hold BT_Next back in
        // the level.
        w.prefs().set_int(keys::RATE_CLICK, 1);
        // Building a std::string from a null pointer is undefined, so a row without a screen
        // becomes an empty string that matches none of the names below.
        const std::string screen = c.screen ? c.screen : "";
        if (screen == "pause") {
            ASSERT_TRUE(click("Pause_BT"));
        }
        if (screen == "lost") PlayArea::CHK_GameOver = 1;
        if (screen == "goal") PlayArea::CHK_LEVEL_Complete = 1;
        w.run_for(0.5);
        ASSERT_TRUE(click(c.button));
        w.frames(1);
        // Read one frame after the click, while Loading is still the active scene; it moves on by
        // itself later and clears CHK_HOME when it takes the way home.
        EXPECT_EQ(w->scenes().active_scene(), c.scene);
        EXPECT_EQ(w.prefs().get_int(keys::CHK_HOME), c.chk_home);
        EXPECT_EQ(w.prefs().get_int(keys::LVL_NO), c.level_after);
        // Cleared by hand because the Loading scene was not run to its end, so no way home is left
        // pending for the next row.
        w.prefs().set_int(keys::CHK_HOME, 0);
    }
}

TEST_F(LevelScreens, TheRateDialogComesBeforeTheNextLevelWhenDueAndEachAnswerClosesIt) {
    for (const char* answer : {"BT_RateUS_Later", "BT_RateUS_Never", "BT_RateUS_YES"}) {
        SCOPED_TRACE(answer);
        open_level(1, false);
        PlayArea::CHK_LEVEL_Complete = 1;
        w.run_for(0.5);
        w.prefs().set_int(keys::RATE_CLICK, 0);
        w.prefs().set_int(keys::RATE_ALERT_OPEN, 3);
        ASSERT_TRUE(click("BT_Next"));
        w.frames(1);
        ASSERT_TRUE(shown("RateUS_Can"));
        EXPECT_EQ(w->scenes().active_scene(), "PlayArea_Final");
        ASSERT_TRUE(click(answer));
        w.frames(1);
        EXPECT_FALSE(shown("RateUS_Can"));
        // Rating opens the store and is written as done, as never is.
        EXPECT_EQ(w.prefs().get_int(keys::RATE_CLICK), std::string(answer) == "BT_RateUS_Later" ? 0 : 1);
        // The second press has to get through even after Later, which leaves RATE_CLICK at 0.
        ASSERT_TRUE(click("BT_Next"));
        w.frames(1);
        EXPECT_EQ(w->scenes().active_scene(), "Loading") << "asked once, then on to the next level";
    }
}

TEST_F(LevelScreens, TheSuspensionButtonsSetTheTravelAndTheRepairButtonAsksForARepair) {
    open_level(1, false);
    // BT_Susp_Up comes back as the last row to show that choosing another button frees it again:
    // click() fails on a button that is not interactable.
    const struct {
        const char* button;
        float travel;
    } cases[] = {{"BT_Susp_Up", 0.5f}, {"BT_Susp_Down", 0.15f}, {"BT_Susp_Middle", 0.3f}, {"BT_Susp_Up", 0.5f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(click(c.button)) << c.button;
        EXPECT_FLOAT_EQ(game::Suspence::Susp_Front, c.travel) << c.button;
        EXPECT_FALSE(w->find(c.button)->get_component<engine::Button>()->interactable()) << c.button;
    }
    ASSERT_TRUE(click("BT_Repair"));
    EXPECT_TRUE(car().repair_now);
}

// A level starts with the wheels' travel at 0.2, which is none of the three buttons' values, so
// none shows as chosen: the first press of any of them, the middle one included, sets its travel.
TEST_F(LevelScreens, ALevelStartsWithNoSuspensionButtonChosenAndEachFirstPressTakes) {
    const struct {
        const char* button;
        float travel;
    } cases[] = {{"BT_Susp_Middle", 0.3f}, {"BT_Susp_Up", 0.5f}, {"BT_Susp_Down", 0.15f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The last level left the suspension raised.
        game::Suspence::Susp_Front = 0.5f;
        // Susp_Front is static and outlives a level, so opening one has to bring it down from 0.5
        // to 0.2 itself.
        open_level(1, false);
        EXPECT_FLOAT_EQ(game::Suspence::Susp_Front, 0.2f);
        for (const char* name : {"BT_Susp_Up", "BT_Susp_Down", "BT_Susp_Middle"})
            EXPECT_TRUE(w->find(name)->get_component<engine::Button>()->interactable()) << name;
        ASSERT_TRUE(click(c.button));
        EXPECT_FLOAT_EQ(game::Suspence::Susp_Front, c.travel);
    }
}

TEST_F(LevelScreens, EachKeyReachesItsHandler) {
    open_level(1, false);
    w.run_for(1.5);
    vehicle::VehicleController& c = car();
    ASSERT_LT(c.speed(), 5.0f);
    auto* camera = w->find("Main Camera")->get_component<vehicle::VehicleCamera>();
    struct Case {
        engine::Key key;
        const char* what;
        // A function and not a value, because it is called twice, just before the press and just
        // after it.
        std::function<int()> reading;  // what the key changes
        int change;
    };
    // The free reset is read from the car's height in whole tenths: a lift from 1.0 to 4.5 reads
    // as 10 and then 45, a change of 35.
    const Case cases[] = {
        {engine::Key::R, "checkpoint reset", [&] { return w.prefs().get_int(keys::Car_RESET_3TIME); }, -1},
        {engine::Key::F, "free reset", [&] { return static_cast<int>(c.object().transform().position().y * 10); }, 35},
        {engine::Key::M, "behaviour", [&] { return w.prefs().get_int(keys::MODE_TYPE); }, 1},
        {engine::Key::C, "camera", [&] { return camera->camera_mode; }, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Gives the car time to settle after the key before, so that a fall from the last reset
        // does not mix into the next reading.
        w.run_for(1.5);
        const int before = k.reading();
        w->input().set_key(k.key, true);
        w.frames(1);
        w->input().set_key(k.key, false);
        EXPECT_NEAR(k.reading() - before, k.change, 2);
        w.frames(1);
    }

    // H holds the horn while held.
    w->input().set_key(engine::Key::H, true);
    w.frames(1);
    EXPECT_TRUE(w->find("BT_Horn")->get_component<engine::Button>()->pressed());
    w->input().set_key(engine::Key::H, false);
    w.frames(1);
    EXPECT_FALSE(w->find("BT_Horn")->get_component<engine::Button>()->pressed());

    // Escape pauses; the driving keys then hold nothing; Escape again resumes.
    auto keyboard = [&] { return w->service<vehicle::DriveSources>().source(vehicle::DesktopDriveKeys::kSource); };
    key(engine::Key::Back);
    ASSERT_TRUE(shown("Pause_Can"));
    // Up stays down from here to the end of the test, through the pause and the resume, so the
    // throttle read at the end comes from this one press.
    w->input().set_key(engine::Key::Up, true);
    w.frames(3);
    EXPECT_FALSE(keyboard().active());
    const int resets = w.prefs().get_int(keys::Car_RESET_3TIME);
    key(engine::Key::R);
    EXPECT_EQ(w.prefs().get_int(keys::Car_RESET_3TIME), resets);
    key(engine::Key::Back);
    EXPECT_FALSE(shown("Pause_Can"));
    w.frames(1);
    EXPECT_GT(keyboard().throttle, 0) << "the held key drives again once resumed";
    w->input().set_key(engine::Key::Up, false);
}

TEST_F(LevelScreens, ThePartnerChosenInTheGarageWaitsByTheGoalOfTheLevelBeingPlayed) {
    for (int partner : {1, 3}) {
        // Written before the level opens, so the choice is already there when the course is built.
        w.prefs().set_int(keys::SELECTED_PARTNER_INDEX, partner);
        open_level(4, false);
        engine::Object* spot = w->find("Partner_Spot");
        ASSERT_NE(spot, nullptr);
        ASSERT_EQ(spot->parent(), w->find("Goal")) << "beside the goal of the course being played";
        // Exactly one of the three may be switched on: with partner 3 chosen, 1 and 2 must be off.
        // active_self() reads each one's own switch, whatever its parents are set to.
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(spot->find_child("Partner_" + std::to_string(p))->active_self(), p == partner)
                << "partner " << p << " with " << partner << " chosen";
    }
}

}  // namespace

// The level's HUD tells the player what is going on: the speed and the gear the car is really in
// (R when it reverses), the next checkpoint with its distance and direction, a short message at a
// checkpoint, at the last reset and when the level is lost (the failed screen says why), a name on
// every round button, and a checkpoint reset with none left asks before it ends the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/level/level_world.hpp"
#include "game/level/Checkpoint_Guide.hpp"
#include "game/level/DashboardButton.hpp"
#include "game/level/Level_Messages.hpp"
#include "game/level/RESET_LAST_POINT.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/ui/text.hpp"

namespace {

namespace keys = game::keys;
using game::PlayArea;

// The tests open a level, change the car, the input or the saved values directly, let frames pass,
// and then read the HUD's texts and screens by object name. Frames have to run between a change
// and its check wherever the level itself must react. The countdown and the game-over flag are
// static members of PlayArea, while the car is reached through the opened level, so car() is valid
// only once a level is open.
class LevelHud : public testing_support::LevelWorld {
protected:
    vehicle::VehicleController& car() { return *play->player_car(); }
    std::string text(const char* name) {
        engine::Object* o = w->find(name);
        auto* t = o ? o->get_component<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Needs a level with at least one Level_Messages, as front() on an empty list is undefined.
    std::string message() { return w->find_all_components<game::Level_Messages>().front()->showing(); }
    // Takes the motion straight off the body instead of braking, so the car stands at once. The
    // throttle is cleared too, or a leftover pedal could drive it off again during the two frames.
    void stop_car() {
        car().body()->set_velocity({});
        car().body()->set_angular_velocity({});
        car().throttle_input = 0;
        w.frames(2);
    }
};

TEST_F(LevelHud, TheSpeedometerShowsKilometresPerHourAndTheGearRInReverse) {
    open_level(1, false);
    w.run_for(1);
    EXPECT_EQ(text("Gear_TXT"), "1");
    EXPECT_EQ(text("Speed_TXT"), "0");
    // 20 m/s along the car's nose: 72 km/h.
    car().body()->set_velocity(car().object().transform().rotation().rotate({0, 0, 20}));
    w.frames(2);
    const int shown = std::stoi(text("Speed_TXT"));
    // The readout is a whole number, so it may differ from the car's own speed by up to 1; the
    // wider 4 below leaves room for speed changed during the two frames.
    EXPECT_NEAR(shown, car().speed(), 1);
    EXPECT_NEAR(shown, 72, 4);

    // The car is still rolling at about 72 km/h, so it is stopped before reverse is asked for.
    stop_car();
    car().change_gear(-1);
    w.run_for(1);
    ASSERT_LT(car().current_gear(), 0);
    EXPECT_EQ(text("Gear_TXT"), "R");
    auto* gear = w->find("Gear")->get_component<game::DashboardButton>();
    ASSERT_TRUE(gear->GRAR_BTN[0] && gear->GRAR_BTN[1]);
    EXPECT_FALSE(gear->GRAR_BTN[0]->active_self()) << "the gear button's D gives way";
    EXPECT_TRUE(gear->GRAR_BTN[1]->active_self());
}

TEST_F(LevelHud, TheArrowPointsToTheTargetFromTheCarsHeading) {
    struct Case {
        float bearing;
        const char* arrow;
    };
    // Bearings are in degrees, positive to the right, and each takes the nearest of eight arrows
    // 45 degrees apart: 20 is still ahead. Values beyond half a turn wrap: 270 is -90, left, and
    // -300 is 60, nearest to 45.
    const Case cases[] = {{0, "\u2191"},   {20, "\u2191"},  {-20, "\u2191"}, {45, "\u2197"},
                          {90, "\u2192"},  {135, "\u2198"}, {180, "\u2193"}, {-180, "\u2193"},
                          {-90, "\u2190"}, {-45, "\u2196"}, {270, "\u2190"}, {-300, "\u2197"}};
    for (const Case& c : cases) EXPECT_STREQ(game::Checkpoint_Guide::arrow_for(c.bearing), c.arrow) << c.bearing;
}

TEST_F(LevelHud, TheGuideNamesTheNextCheckpointItsDistanceAndThenTheGoal) {
    open_level(1, false);
    w.frames(2);
    auto points = w->live_copy<game::RESET_LAST_POINT>();
    ASSERT_GE(points.size(), 2u);
    // Sorted by serial, points[0] is the checkpoint the guide counts as number 1.
    std::sort(points.begin(), points.end(),
              [](const auto* a, const auto* b) { return a->object().serial() < b->object().serial(); });
    const std::string total = std::to_string(points.size());
    engine::Vec3 to = points[0]->object().transform().position() - car().object().transform().position();
    // The guide's distance is level, so a height difference between car and checkpoint must not
    // count.
    to.y = 0;
    const std::string metres = std::to_string(std::lround(to.length())) + " m";
    EXPECT_EQ(text("Guide_TXT"), "CHECKPOINT 1/" + total + "  " + metres);
    // Passing the first: the guide moves on, and the message says so.
    points[0]->Col_Enter = true;
    w.frames(1);
    // rfind from position 0 tests only the start of the text; the distance after it is left open.
    EXPECT_EQ(text("Guide_TXT").rfind("CHECKPOINT 2/" + total, 0), 0u) << text("Guide_TXT");
    EXPECT_EQ(message(), "CHECKPOINT 1/" + total);
    for (auto* p : points) p->Col_Enter = true;
    w.frames(1);
    EXPECT_EQ(text("Guide_TXT").rfind("GOAL", 0), 0u) << text("Guide_TXT");
    // Messages go after their few seconds.
    w.run_for(3);
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(shown("Message_Plate"));
}

TEST_F(LevelHud, EachWayToLoseSaysWhyOnTheScreenAndTheFailedScreen) {
    struct Case {
        const char* how;
        const char* reason;
    };
    const Case cases[] = {{"water", "FELL IN THE WATER"}, {"time", "OUT OF TIME"}, {"resets", "NO RESETS LEFT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        open_level(1, false);
        w.run_for(1);
        if (std::string(c.how) == "water") {
            engine::Object* water = w->find("Water");
            // Half the water's width. With a width of 400, reach is 200 and the car is put 140 to
            // the side of the centre, 60 inside the edge and 4 above it, to drop in.
            const float reach = water->get_component<engine::BoxCollider>()->size().x / 2;
            car().object().transform().set_position(water->transform().position() + engine::Vec3{reach - 60, 4, 0});
            car().body()->set_velocity({0, 0, 1});
        } else if (std::string(c.how) == "time") {
            // Leaves the clock to run out by itself, well within the 20 seconds waited below.
            PlayArea::timeLeft = 0.2f;
        } else {
            // With no resets left, the button opens the question, and only BT_Reset_End then loses
            // the level.
            w.prefs().set_int(keys::Car_RESET_3TIME, 0);
            stop_car();
            ASSERT_TRUE(click("BT_Reset"));
            w.frames(1);
            ASSERT_TRUE(shown("ResetConfirm_Can"));
            ASSERT_TRUE(click("BT_Reset_End"));
        }
        ASSERT_TRUE(run_until([&] { return shown("LVL_Failed_Can"); }, 20));
        // Read as soon as the failed screen shows, since messages disappear after a few seconds.
        EXPECT_EQ(message(), c.reason);
        EXPECT_EQ(text("LVLFail_Reason_TXT"), c.reason);
    }
}

TEST_F(LevelHud, TheFourthResetAsksFirstAndDrivingOnKeepsTheLevel) {
    open_level(1, false);
    w.run_for(1);
    // left is the count expected after the click: 2, 1, then 0, so the level starts with three
    // resets.
    for (int left = 2; left >= 0; --left) {
        stop_car();
        ASSERT_TRUE(click("BT_Reset"));
        w.frames(1);
        EXPECT_EQ(w.prefs().get_int(keys::Car_RESET_3TIME), left);
    }
    EXPECT_EQ(message(), "LAST RESET");
    stop_car();
    // Noted before the question opens, so the same value serves both to show the clock standing
    // still and, after BT_Reset_Keep, to show it running again.
    const float before = PlayArea::timeLeft;
    ASSERT_TRUE(click("BT_Reset"));
    w.frames(1);
    EXPECT_TRUE(shown("ResetConfirm_Can"));
    EXPECT_EQ(PlayArea::CHK_GameOver, 0) << "not without asking";
    // The driving keys wait for the answer.
    w->input().set_key(engine::Key::Up, true);
    w.run_for(2);
    EXPECT_LT(car().speed(), 5.0f) << "the gas key is held off while the question is up";
    // Released before the question is answered, so the key does not drive the car once the level
    // goes on.
    w->input().set_key(engine::Key::Up, false);
    EXPECT_FLOAT_EQ(PlayArea::timeLeft, before) << "the question stops the clock";
    ASSERT_TRUE(click("BT_Reset_Keep"));
    w.run_for(1);
    EXPECT_FALSE(shown("ResetConfirm_Can"));
    EXPECT_EQ(PlayArea::CHK_GameOver, 0);
    EXPECT_FALSE(shown("LVL_Failed_Can"));
    EXPECT_LT(PlayArea::timeLeft, before - 0.9f) << "driving on, the clock runs";
}

TEST_F(LevelHud, EveryRoundButtonHasAName) {
    open_level(1, false);
    const char* const buttons[] = {"Pause_BT",   "BT_Touch_Restart", "BT_Touch_Home", "BT_Reset",       "BT_Reset_Free",
                                   "BT_Horn",    "BT_Susp_Up",       "BT_Susp_Down",  "BT_Susp_Middle", "BT_Camera",
                                   "BT_Control", "BT_Mode_Change",   "BT_Repair"};
    for (const char* name : buttons) {
        engine::Object* b = w->find(name);
        ASSERT_NE(b, nullptr) << name;
        engine::Object* plate = b->find_child("Name_Plate");
        ASSERT_NE(plate, nullptr) << name;
        // The child is checked before its component is fetched, so a plate without a Name fails
        // the assertion below with the button's name.
        auto* label = plate->find_child("Name") ? plate->find_child("Name")->get_component<engine::Text>() : nullptr;
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FALSE(label->text().empty()) << name;
    }
    EXPECT_EQ(
        w->find("BT_Susp_Up")->find_child("Name_Plate")->find_child("Name")->get_component<engine::Text>()->text(),
        "SUSP HIGH");
}

}  // namespace

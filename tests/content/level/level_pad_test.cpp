// A game controller in the level, from a fresh save (the default control mode, the on-screen
// wheel): the triggers and the stick drive the car whatever touch layout shows, each button reaches
// its handler, Start pauses and the pause screen is worked with the pad, a jolt shakes the pad, and
// the autopilot on a pad (stick and triggers only) finishes every level in both presets well inside
// its time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "content/autopilot/autopilot_install.hpp"
#include "content/level/level_world.hpp"
#include "game/level/Level_Table.hpp"
#include "game/saved_state/first_run_blocks.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/focus_navigator.hpp"
#include "platform/vehicle/drive_sources.hpp"
#include "platform/vehicle/gamepad_drive.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace {

namespace keys = game::keys;
using engine::PadAxis;
using engine::PadButton;
using game::PlayArea;

constexpr int kPad = 4;

class LevelPad : public testing_support::LevelWorld {
protected:
    // Level 1 from a fresh save: what the menu's and the garage's first runs write, then the level
    // (without the menu's adverts, which would cover it).
    void open_fresh_level_one() {
        game::first_run::menu_block(w.prefs());
        game::first_run::garage_block(w.prefs());
        open_level(1, false);
    }
    vehicle::VehicleController& car() { return *play->player_car(); }
    engine::Gamepad& pad() { return w->input().pad(); }
    // What the pad drives with: its own drive source, beside the keys' and the touch panel's.
    const vehicle::DriveInput& from_pad() {
        return w->service<vehicle::DriveSources>().source(vehicle::GamepadDrive::kSource);
    }
    void button(PadButton b) {
        w->input().set_pad_button(kPad, b, true);
        w.frames(1);
        w->input().set_pad_button(kPad, b, false);
        w.frames(1);
    }
};

TEST_F(LevelPad, TriggersAndStickDriveTheCarInTheDefaultControlMode) {
    open_fresh_level_one();
    // The menu's first run chose the on-screen wheel: no arrow buttons to press.
    ASSERT_EQ(w.prefs().get_int(keys::CONTROL_NO), 3);
    w.run_for(1.5);
    pad().set_axis(kPad, PadAxis::RightTrigger, 32767);
    pad().set_axis(kPad, PadAxis::LeftX, 32767);
    w.frames(2);
    EXPECT_FLOAT_EQ(from_pad().throttle, 1);
    EXPECT_FLOAT_EQ(from_pad().steer, 1);
    EXPECT_FLOAT_EQ(car().applied().throttle, 1) << "the car takes the pad's pedal";
    EXPECT_FLOAT_EQ(car().applied().steer, 1);
    EXPECT_FLOAT_EQ(car().throttle_input, 0) << "the touch panel's own pedal stays the panel's";
    // Straight on from here: held full right, some of the start points turn it into the bank.
    pad().set_axis(kPad, PadAxis::LeftX, 0);
    w.run_for(2);
    EXPECT_GT(car().speed(), 15) << "the car drives off";
    // Half the stick past its dead zone, through the steering curve; the left trigger brakes.
    pad().set_axis(kPad, PadAxis::LeftX, -static_cast<int>(32767 * (0.15f + 0.85f * 0.5f)));
    pad().set_axis(kPad, PadAxis::RightTrigger, 0);
    pad().set_axis(kPad, PadAxis::LeftTrigger, 32767);
    w.frames(1);
    EXPECT_NEAR(from_pad().steer, -std::pow(0.5f, 1.5f), 1e-3f);
    EXPECT_FLOAT_EQ(from_pad().throttle, 0);
    EXPECT_FLOAT_EQ(from_pad().brake, 1);
    w->input().set_pad_button(kPad, PadButton::A, true);
    w.frames(1);
    EXPECT_FLOAT_EQ(from_pad().handbrake, 1);
    w->input().set_pad_button(kPad, PadButton::A, false);
    // The d-pad steers as the on-screen arrows do, ramping up.
    pad().set_axis(kPad, PadAxis::LeftX, 0);
    w->input().set_pad_button(kPad, PadButton::DpadRight, true);
    w.frames(1);
    const float first = from_pad().steer;
    w.run_for(0.5);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.8f);
    EXPECT_FLOAT_EQ(from_pad().steer, 0.8f);
    w->input().set_pad_button(kPad, PadButton::DpadRight, false);
    w.run_for(0.5);
    EXPECT_FLOAT_EQ(from_pad().steer, 0);
    EXPECT_FLOAT_EQ(from_pad().handbrake, 0);
    EXPECT_FLOAT_EQ(car().applied().steer, 0);
}

TEST_F(LevelPad, EachButtonReachesItsHandler) {
    open_fresh_level_one();
    w.run_for(1.5);
    vehicle::VehicleController& c = car();
    auto* camera = w->find("Main Camera")->get_component<vehicle::VehicleCamera>();
    struct Case {
        PadButton button;
        const char* what;
        std::function<int()> reading;
        int change;
    };
    const Case cases[] = {
        {PadButton::Back, "checkpoint reset", [&] { return w.prefs().get_int(keys::Car_RESET_3TIME); }, -1},
        {PadButton::RightShoulder, "free reset",
         [&] { return static_cast<int>(c.object().transform().position().y * 10); }, 35},
        {PadButton::Y, "camera", [&] { return camera->camera_mode; }, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        w.run_for(1.5);
        const int before = k.reading();
        w->input().set_pad_button(kPad, k.button, true);
        w.frames(1);
        w->input().set_pad_button(kPad, k.button, false);
        EXPECT_NEAR(k.reading() - before, k.change, 2);
        w.frames(1);
    }
    // X is the pad's own nitro: the touch panel's nitro button is not the pad's to press (the
    // panel may be hidden); the car boosts only with nitro bought (LevelPadEvents).
    auto* nitro = w->find("Nitro")->get_component<vehicle::TouchButton>();
    w->input().set_pad_button(kPad, PadButton::X, true);
    w.frames(2);
    EXPECT_FLOAT_EQ(from_pad().nitro, 1);
    EXPECT_FALSE(nitro->pressed());
    w->input().set_pad_button(kPad, PadButton::X, false);
    w.frames(2);
    EXPECT_FLOAT_EQ(from_pad().nitro, 0);
    // The left shoulder holds the horn while held.
    auto* horn = w->find("BT_Horn")->get_component<engine::Button>();
    w->input().set_pad_button(kPad, PadButton::LeftShoulder, true);
    w.frames(2);
    EXPECT_TRUE(horn->pressed());
    w->input().set_pad_button(kPad, PadButton::LeftShoulder, false);
    w.frames(1);
    EXPECT_FALSE(horn->pressed());
}

// Nothing the pad drives with lives in the touch panel: while the pad drives, the panel's driving
// widgets leave the screen (the nitro button the pad no longer needs with them), and the first
// touch brings them back; asked to stay, they stay.
TEST_F(LevelPad, TheTouchPanelHidesWhileThePadDrivesAndReturnsOnATouch) {
    open_fresh_level_one();
    w.run_for(1.5);
    ASSERT_TRUE(shown("Gas"));
    ASSERT_TRUE(shown("Nitro"));
    pad().set_axis(kPad, PadAxis::RightTrigger, 32767);
    w.frames(2);
    for (const char* widget : {"Gas", "Brake", "Handbrake", "Nitro"}) EXPECT_FALSE(shown(widget)) << widget;
    // Hidden, the pad still drives all it has: pedals, handbrake, nitro.
    w->input().set_pad_button(kPad, PadButton::X, true);
    w->input().set_pad_button(kPad, PadButton::A, true);
    w.frames(2);
    EXPECT_FLOAT_EQ(car().applied().throttle, 1);
    EXPECT_FLOAT_EQ(car().applied().nitro, 1);
    EXPECT_FLOAT_EQ(car().applied().handbrake, 1);
    w->input().set_pad_button(kPad, PadButton::X, false);
    w->input().set_pad_button(kPad, PadButton::A, false);
    pad().set_axis(kPad, PadAxis::RightTrigger, 0);
    w.frames(2);
    EXPECT_FALSE(shown("Gas")) << "stays away until a touch";
    touch_once();
    for (const char* widget : {"Gas", "Brake", "Handbrake", "Nitro"}) EXPECT_TRUE(shown(widget)) << widget;

    w.prefs().set_int(keys::TOUCH_PANEL_KEEP, 1);
    pad().set_axis(kPad, PadAxis::LeftX, 32767);
    w.frames(2);
    EXPECT_TRUE(shown("Gas")) << "asked to stay, the panel stays";
    pad().set_axis(kPad, PadAxis::LeftX, 0);
}

// X boosts a car with nitro bought, as shift does on the keys; without nitro it is only the throttle.
TEST_F(LevelPad, XBoostsACarWithNitroBought) {
    const auto speed = speeds_with_nitro_held([&](bool held) {
        pad().set_axis(kPad, PadAxis::RightTrigger, held ? 32767 : 0);
        w->input().set_pad_button(kPad, PadButton::X, held);
    });
    EXPECT_GT(speed[1], speed[0] * 1.1f) << "without " << speed[0] << " km/h, with " << speed[1];
}

TEST_F(LevelPad, StartPausesThePadLetsGoAndAResumesFromTheFocusedButton) {
    open_fresh_level_one();
    w.run_for(1.5);
    pad().set_axis(kPad, PadAxis::RightTrigger, 32767);
    w.frames(2);
    ASSERT_FLOAT_EQ(from_pad().throttle, 1);
    button(PadButton::Start);
    ASSERT_TRUE(shown("Pause_Can"));
    w.frames(2);
    EXPECT_FLOAT_EQ(from_pad().throttle, 0) << "paused, the held trigger drives nothing";
    EXPECT_FLOAT_EQ(w->service<vehicle::DriveSources>().strongest().throttle, 0);
    engine::FocusNavigator* nav = nullptr;
    for (auto* n : w->find_all_components<engine::FocusNavigator>()) nav = n;
    ASSERT_NE(nav, nullptr);
    // The first A shows the focus on RESUME, the next presses it.
    button(PadButton::A);
    ASSERT_NE(nav->focused(), nullptr);
    EXPECT_EQ(nav->focused()->object().name(), "BT_Resume");
    EXPECT_TRUE(shown("Pause_Can"));
    // Down goes to the restart and home row, up comes back.
    button(PadButton::DpadDown);
    EXPECT_NE(nav->focused()->object().name(), "BT_Resume");
    button(PadButton::DpadUp);
    EXPECT_EQ(nav->focused()->object().name(), "BT_Resume");
    button(PadButton::A);
    EXPECT_FALSE(shown("Pause_Can"));
    w.frames(2);
    EXPECT_FLOAT_EQ(from_pad().throttle, 1) << "the held trigger drives again once resumed";
    // B is the back key: it pauses too, and resumes.
    button(PadButton::B);
    EXPECT_TRUE(shown("Pause_Can"));
    button(PadButton::B);
    EXPECT_FALSE(shown("Pause_Can"));
}

TEST_F(LevelPad, EachEndScreenTakesTheFocusOnItsWayOn) {
    open_fresh_level_one();
    w.run_for(1);
    engine::FocusNavigator* nav = nullptr;
    for (auto* n : w->find_all_components<engine::FocusNavigator>()) nav = n;
    ASSERT_NE(nav, nullptr);
    const struct {
        const char* screen;
        const char* first;  // null: any of the screen's buttons
    } cases[] = {{"LVL_Complete_Can", "BT_Next"}, {"LVL_Failed_Can", nullptr}, {"RateUS_Can", "BT_RateUS_Later"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        engine::Object* screen = nullptr;
        for (engine::Object* o : w->objects())
            if (o->name() == c.screen) screen = o;
        ASSERT_NE(screen, nullptr);
        screen->set_active(true);
        w.frames(1);
        // The first press shows the focus where the screen puts it; once shown, the focus goes
        // to each new screen by itself.
        if (!nav->showing()) button(PadButton::DpadDown);
        ASSERT_TRUE(nav->showing());
        ASSERT_NE(nav->focused(), nullptr);
        const engine::Object* o = &nav->focused()->object();
        if (c.first) {
            EXPECT_EQ(o->name(), c.first);
        }
        while (o && o != screen) o = o->parent();
        EXPECT_EQ(o, screen) << "the focus is on the screen's own buttons";
        // Every button in reach is the screen's own.
        for (engine::UiElement* b : nav->focusable()) {
            const engine::Object* up = &b->object();
            while (up && up != screen) up = up->parent();
            EXPECT_EQ(up, screen) << b->object().name() << " is not on " << c.screen;
        }
        screen->set_active(false);
        w.frames(1);
    }
}

TEST_F(LevelPad, AHardJoltShakesThePadInProportionAndDrivingDoesNot) {
    open_fresh_level_one();
    w.run_for(1.5);
    // The car's drop onto the start line may have shaken it; from here on, driving off at full
    // throttle is no jolt.
    (void)pad().take_rumble();
    pad().set_axis(kPad, PadAxis::RightTrigger, 32767);
    for (int i = 0; i < 120; ++i) {
        w.frames(1);
        EXPECT_FALSE(pad().take_rumble().has_value()) << "frame " << i;
    }
    pad().set_axis(kPad, PadAxis::RightTrigger, 0);
    float last = 0;
    for (float kmh : {30.0f, 90.0f}) {
        // As if stopped dead by a wall: the body's velocity gone in one frame.
        engine::Rigidbody& body = *car().body();
        body.set_velocity(car().object().transform().rotation().rotate({0, 0, kmh / 3.6f}));
        w.frames(1);
        (void)pad().take_rumble();
        body.set_velocity({});
        body.set_angular_velocity({});
        w.frames(1);
        const auto r = pad().take_rumble();
        ASSERT_TRUE(r.has_value()) << kmh;
        EXPECT_GT(r->low, last) << kmh;
        if (kmh < 50) {
            EXPECT_NEAR(r->low, 30 / 3.6f / 15, 0.05f);
        }
        EXPECT_GT(r->seconds, 0) << kmh;
        last = r->low;
        w.run_for(1);
        (void)pad().take_rumble();
    }
    EXPECT_FLOAT_EQ(last, 1) << "a stop from 90 km/h in a frame is a full shake";
}

// Every level in both handling presets (0 simulator, 1 drift), from a fresh save in the default
// control mode.
class LevelPadAutopilot : public LevelPad, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void open_fresh_level(int level, int preset) {
        game::first_run::menu_block(w.prefs());
        game::first_run::garage_block(w.prefs());
        w.prefs().set_int(keys::MODE_TYPE, preset);
        open_level(level, false);
    }
};

TEST_P(LevelPadAutopilot, TheAutopilotOnAPadFinishesWithinEightyPercentOfTheLevelsTime) {
    const auto [level, preset] = GetParam();
    open_fresh_level(level, preset);
    ASSERT_EQ(car().behavior(), preset == 1 ? vehicle::Behavior::Drift : vehicle::Behavior::Simulator);
    ASSERT_EQ(w.prefs().get_int(keys::CONTROL_NO), 3);
    game::AutopilotDriver& driver = content::install_autopilot(w.world());
    driver.by_pad = true;
    const float limit = w->service<game::Level_Table>().row(level)->time * 0.8f;
    bool pad_drove = false;
    const bool done = run_until(
        [&] {
            const auto& settings = w->service<vehicle::VehicleSettings>();
            EXPECT_EQ(settings.controller_type, vehicle::ControllerType::Touch) << "the player's controls stay";
            // The car's throttle is the pad's trigger, through the pad's drive source.
            if (pad().axis(PadAxis::RightTrigger) > 0.2f && play->player_car() &&
                play->player_car()->applied().throttle >= pad().axis(PadAxis::RightTrigger) - 0.05f &&
                from_pad().throttle == pad().axis(PadAxis::RightTrigger))
                pad_drove = true;
            // The run is over once the level's end sequence has paid, not when the goal is reached.
            const std::string& o = driver.outcome();
            return !o.empty() && o != "driving" && o != "ending";
        },
        limit + 3 + game::AutopilotDriver::kEndSequenceWait);
    ASSERT_TRUE(done) << driver.report();
    EXPECT_EQ(driver.outcome(), "complete");
    EXPECT_LT(driver.seconds(), limit) << driver.report();
    EXPECT_GT(driver.seconds(), 20) << "a level is a drive: " << driver.report();
    EXPECT_TRUE(pad_drove);
    EXPECT_EQ(pad().connected(), 1) << "the autopilot's pad is the only one";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPadAutopilot,
                         ::testing::Combine(::testing::Range(1, 11), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& run) {
                             return "Level" + std::to_string(std::get<0>(run.param)) +
                                    (std::get<1>(run.param) == 1 ? "Drift" : "Simulator");
                         });

}  // namespace

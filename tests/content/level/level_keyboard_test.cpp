// The keyboard in the level: the arrow keys steer in every control mode (the on-screen wheel,
// mode 3, is what the garage's first run stores), the touch panel leaves the screen while the keys
// drive and comes back on the first touch (or stays, when the player asked for that), and Shift
// boosts a car whose nitro was bought.

#include <gtest/gtest.h>

#include "content/level/level_world.hpp"
#include "game/saved_state/car_key.hpp"
#include "platform/engine/input/input.hpp"

namespace {

namespace keys = game::keys;
using engine::Key;

class LevelKeyboard : public testing_support::LevelWorld {
protected:
    vehicle::VehicleController& car() { return *play->player_car(); }
};

class LevelKeyboardModes : public LevelKeyboard, public ::testing::WithParamInterface<int> {};

TEST_P(LevelKeyboardModes, TheArrowKeysSteerTheCar) {
    w.prefs().set_int(keys::CONTROL_NO, GetParam());
    open_level(1, false);
    w.frames(2);
    w->input().set_key(Key::Right, true);
    w.run_for(0.6);
    EXPECT_GT(car().steer_angle(), 10.0f);
    w->input().set_key(Key::Right, false);
    w->input().set_key(Key::A, true);
    w.run_for(0.6);
    EXPECT_LT(car().steer_angle(), -10.0f);
    w->input().set_key(Key::A, false);
    w.run_for(0.6);
    EXPECT_NEAR(car().steer_angle(), 0, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(ControlModes, LevelKeyboardModes, ::testing::Values(1, 2, 3),
                         [](const auto& p) { return "Mode" + std::to_string(p.param); });

TEST_F(LevelKeyboard, TheTouchPanelHidesWhileTheKeysDriveAndReturnsOnATouch) {
    w.prefs().set_int(keys::CONTROL_NO, 3);
    open_level(1, false);
    w.frames(2);
    ASSERT_TRUE(shown("Gas"));
    w->input().set_key(Key::Up, true);
    w.frames(2);
    EXPECT_FALSE(shown("Gas"));
    EXPECT_FALSE(shown("Brake"));
    w->input().set_key(Key::Up, false);
    w.frames(2);
    EXPECT_FALSE(shown("Gas")) << "stays away until a touch";
    touch_once();
    EXPECT_TRUE(shown("Gas"));
    EXPECT_TRUE(shown("Brake"));

    // Asked to stay, it stays.
    w.prefs().set_int(keys::TOUCH_PANEL_KEEP, 1);
    w->input().set_key(Key::Up, true);
    w.frames(2);
    EXPECT_TRUE(shown("Gas"));
    w->input().set_key(Key::Up, false);
}

TEST_F(LevelKeyboard, ShiftBoostsACarWithNitroBought) {
    const auto speed = speeds_with_nitro_held([&](bool held) {
        w->input().set_key(Key::Up, held);
        w->input().set_key(Key::Shift, held);
    });
    EXPECT_GT(speed[1], speed[0] * 1.1f) << "without " << speed[0] << " km/h, with " << speed[1];
}

}  // namespace

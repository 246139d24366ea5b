// The level clock: the countdown and its labels, the time-out, and the watch that starts each end
// sequence once per outcome and holds the car on the brakes behind it.

#include "game/level/Level_Clock.hpp"

#include <gtest/gtest.h>

#include "game/level/play_area_fixture.hpp"

namespace {

namespace keys = game::keys;
using game::PlayArea;

// The tests run the real clock frame by frame and raise PlayArea's static outcome flags
// themselves, standing in for the goal and the failure surfaces. The clock answers a raised flag
// by stopping the countdown, starting the matching end routine and braking the car, and the
// results are read from the panels, labels and purse. Flags and remaining time are shared by the
// clock, the area and the tests, so a flag that stays up must not start its sequence twice.
class LevelClockTest : public testing_support::PlayAreaFixture {
protected:
    int gold() { return w.prefs().get_int(keys::CURRENT_GOLD); }
};

TEST_F(LevelClockTest, CountsDownInGameTimeAndFillsTheLabels) {
    w.prefs().set_int(keys::GamePlayDrift_Coin, 17);
    start(0);
    PlayArea::timeLeft = 126;
    w.run_for(1.0);
    EXPECT_NEAR(PlayArea::timeLeft, 125, 1e-3);
    EXPECT_TRUE(clock->running());
    // One more frame takes 125 s to about 124.98 s, and the label drops the fraction: 2 minutes
    // and 4 whole seconds.
    w.frames(1);
    EXPECT_EQ(area->Time_TXT->text(), "2:04");
    EXPECT_EQ(area->minutes, 2);
    EXPECT_EQ(area->seconds, 4);
    EXPECT_EQ(area->LVL_NO_TXT->text(), "LEVEL 3");
    EXPECT_EQ(area->LVLComp_Track_TXT->text(), "LEVEL 3");
    EXPECT_EQ(area->LVLFail_Track_TXT->text(), "LEVEL 3");
    EXPECT_EQ(area->LVLCoin_TXT->text(), "17");
    EXPECT_EQ(area->CarReset_TXT->text(), "3");

    // Half speed: the clock follows game time.
    w->time().set_time_scale(0.5f);
    const float before = PlayArea::timeLeft;
    // Sixty frames are one second of real time, which at half speed is 0.5 s on the clock.
    w.frames(60);
    EXPECT_NEAR(before - PlayArea::timeLeft, 0.5, 1e-3);
}

TEST_F(LevelClockTest, TimeOutLosesTheLevelAndShowsTheFailedPanelOnce) {
    start(0);
    PlayArea::timeLeft = 0.5f;
    // 0.05 s is left here. The next 0.1 s overshoots zero, and the time must end at exactly 0, not
    // below it.
    w.run_for(0.45);
    EXPECT_EQ(PlayArea::CHK_GameOver, 0);
    w.run_for(0.1);
    EXPECT_EQ(PlayArea::CHK_GameOver, 1);
    EXPECT_EQ(PlayArea::timeLeft, 0.0f);
    EXPECT_FALSE(clock->running());
    w.run_for(0.2);
    ASSERT_TRUE(shown(area->LVL_Failed_Can));
    // The flag is still up, so with the sound stopped and the panel hidden by hand, a second run
    // of the sequence would show in either of them.
    sound->GAME_OVER->stop();
    area->LVL_Failed_Can->set_active(false);
    w.run_for(1);
    EXPECT_FALSE(shown(area->LVL_Failed_Can)) << "the sequence ran once";
    EXPECT_FALSE(sound->GAME_OVER->is_playing());
    EXPECT_EQ(PlayArea::timeLeft, 0.0f);
}

TEST_F(LevelClockTest, AContinueThenASecondFailureShowsThePanelAgain) {
    start(0);
    PlayArea::CHK_GameOver = 1;
    w.run_for(0.2);
    ASSERT_TRUE(shown(area->LVL_Failed_Can));
    // The continue arms the watch again, so the next failure counts as a new outcome and not as
    // the one already handled.
    area->Watch_Video_Continue_Car();
    w.run_for(0.5);
    EXPECT_FALSE(shown(area->LVL_Failed_Can));
    EXPECT_TRUE(clock->running());
    PlayArea::CHK_GameOver = 1;
    w.run_for(0.2);
    EXPECT_TRUE(shown(area->LVL_Failed_Can));
}

TEST_F(LevelClockTest, AGoalReachedBehindTheFailedPanelPaysNothingUntilAContinue) {
    w.prefs().set_int(keys::CURRENT_GOLD, 500);
    start(0);
    PlayArea::LVL_Coin = 300;
    PlayArea::CHK_GameOver = 1;
    w.run_for(0.2);
    ASSERT_TRUE(shown(area->LVL_Failed_Can));
    // A goal flag raised while the level is lost is put back to 0 and not kept, otherwise the
    // continue would pay for it at once.
    PlayArea::CHK_LEVEL_Complete = 1;
    w.run_for(0.5);
    EXPECT_FALSE(shown(area->LVL_Complete_Can));
    EXPECT_EQ(gold(), 500);
    EXPECT_EQ(PlayArea::CHK_LEVEL_Complete, 0);

    area->Watch_Video_Continue_Car();
    w.run_for(0.2);
    PlayArea::CHK_LEVEL_Complete = 1;
    w.run_for(0.2);
    EXPECT_TRUE(shown(area->LVL_Complete_Can)) << "after the continue the goal counts";
    EXPECT_GT(gold(), 500);
}

TEST_F(LevelClockTest, CompleteStartsOnceAndAWinIsFinal) {
    w.prefs().set_int(keys::CURRENT_GOLD, 500);
    start(0);
    PlayArea::LVL_Coin = 300;
    PlayArea::timeLeft = 50.5f;
    // At most one frame comes off 50.5 s, so 50 whole seconds remain: 300 coins + 2 * 50 = 400 for
    // the level.
    PlayArea::CHK_LEVEL_Complete = 1;
    w.frames(1);
    EXPECT_FALSE(clock->running());
    const float stopped_at = PlayArea::timeLeft;
    w.run_for(5);
    EXPECT_TRUE(shown(area->LVL_Complete_Can));
    EXPECT_EQ(gold(), 500 + 300 + 100) << "paid once, though the flag stays up";
    EXPECT_EQ(PlayArea::timeLeft, stopped_at);
    EXPECT_EQ(area->LVLComp_TotalCoin_TXT->text(), "400");
    EXPECT_EQ(area->LVLComp_Time_TXT->text(), "0:50");
    PlayArea::CHK_GameOver = 1;
    w.run_for(1);
    EXPECT_FALSE(shown(area->LVL_Failed_Can)) << "no game over after a win";
}

TEST_F(LevelClockTest, PauseCostsNoTime) {
    start(0.5);
    area->BT_Pause();
    const float at = PlayArea::timeLeft;
    w.run_for(3);
    EXPECT_EQ(PlayArea::timeLeft, at);
    EXPECT_FALSE(clock->running());
    area->BT_Resume();
    w.run_for(1);
    EXPECT_NEAR(at - PlayArea::timeLeft, 1, 1e-3);
}

// Stands for the touch panel: presses the pedal and steers every frame, before the clock.
class Player_Input : public engine::Component {
public:
    // The pedals are pressed afresh every frame, so braking once would not hold the car. The clock
    // has to write its values later in the same frame, each frame.
    int execution_order() const override { return -30; }
    void update() override {
        for (vehicle::VehicleController* car : w().live<vehicle::VehicleController>()) {
            car->throttle_input = 1;
            car->steer_input = 1;
            car->brake_input = 0;
            car->handbrake_input = 0;
        }
    }
    engine::World& w() const { return world(); }
};

TEST_F(LevelClockTest, AnOutcomeHoldsThePlayersCarOnTheBrakes) {
    w->create_object("Touch panel").add_component<Player_Input>();
    start();
    // Both outcomes go through the same drive and stop, by way of pointers to their static flags.
    for (int* flag : {&PlayArea::CHK_GameOver, &PlayArea::CHK_LEVEL_Complete}) {
        SCOPED_TRACE(flag == &PlayArea::CHK_GameOver ? "game over" : "complete");
        vehicle::VehicleController& c = car();
        w.run_for(2);
        // Without real speed here, the check for a standstill below would prove nothing.
        ASSERT_GT(c.speed(), 10.0f) << "the player drives";
        *flag = 1;
        w.run_for(4);
        EXPECT_EQ(c.throttle_input, 0.0f);
        EXPECT_EQ(c.steer_input, 0.0f);
        EXPECT_EQ(c.brake_input, 1.0f);
        EXPECT_EQ(c.handbrake_input, 1.0f);
        EXPECT_LT(c.speed(), 1.0f) << "the car has come to a stop and stays there";
        // The next level.
        clear_level_state();
        // The car is fetched again at the top of the next round, because the reference held here
        // dies with its object.
        w->destroy(c.object());
        w.frames(1);
        area->start();
        w.run_for(1);
    }
}

}  // namespace

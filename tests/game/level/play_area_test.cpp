// The level controller: its start step, pause and resume, the scene-change buttons, behaviour,
// suspension and the rate prompt.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "game/ads/AdsController.hpp"
#include "game/level/DriftCoin_Plus.hpp"
#include "game/level/PlayArea.hpp"
#include "game/level/play_area_fixture.hpp"
#include "platform/ads_sdk/ad_overlay.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"

namespace {

namespace keys = game::keys;
using game::PlayArea;
using vehicle::VehicleController;

// Checks the level controller by setting preferences, running its start step or pressing a button
// method, and then reading preferences, panels, sound and the spawned car. The start step runs
// either with the world's first frame or by calling area->start() directly, which lets a table of
// cases repeat it in one world. Tests that leave the scene, or need other templates than the
// fixture's, build a fresh world for each case. Stored preferences carry over between cases in a
// shared world, so the cases write the ones they depend on.
class PlayAreaTest : public testing_support::PlayAreaFixture {};

TEST_F(PlayAreaTest, StartClearsTheLevelStateAndSpawnsAControllableCarForTheCamera) {
    // Every value is put wrong on purpose before the first frame, so the checks below can only
    // pass if the start step writes them.
    PlayArea::CHK_LEVEL_Complete = 1;
    PlayArea::CHK_GameOver = 1;
    PlayArea::LVL_Coin = 40;
    PlayArea::Total_LVL_Coin = 99;
    w.prefs().set_int(keys::Car_RESET_3TIME, 0);
    w.prefs().set_int(keys::SOUND, 1);
    w->time().set_time_scale(0.5f);
    w->set_sleep_timeout(30);
    w.frames(1);
    EXPECT_EQ(PlayArea::CHK_LEVEL_Complete, 0);
    EXPECT_EQ(PlayArea::CHK_GameOver, 0);
    EXPECT_EQ(PlayArea::LVL_Coin, 0);
    EXPECT_EQ(PlayArea::Total_LVL_Coin, 0);
    // The stored allowance was 0 and is refilled to 3 at each level start.
    EXPECT_EQ(w.prefs().get_int(keys::Car_RESET_3TIME), 3);
    EXPECT_EQ(w.prefs().get_int(keys::CAR_SOUND), 1);
    EXPECT_EQ(w->time().time_scale(), 1.0f);
    EXPECT_EQ(w->sleep_timeout(), -1);
    // No course chooser in this scene: the start value stands, less the first frame's count.
    EXPECT_NEAR(PlayArea::timeLeft, 520, 0.05);

    VehicleController& c = car();
    EXPECT_TRUE(c.can_control);
    // The camera, the controller's list and player_car() must all refer to the same car.
    EXPECT_EQ(camera->player_car.get(), &c);
    ASSERT_EQ(area->carControllers.size(), 1u);
    EXPECT_EQ(area->carControllers[0].get(), &c);
}

// Gives a new controller its start step 300 times and counts the places where its car appears.
TEST_F(PlayAreaTest, StartPointsAreDrawnAboutAThirdEachAndTheCarStandsThere) {
    std::map<int, int> at;  // start point x -> starts
    constexpr int kStarts = 300;
    for (int i = 0; i < kStarts; ++i) {
        engine::Object& o = w->create_object("Controller " + std::to_string(i));
        auto& extra = o.add_component<PlayArea>();
        // One entry is enough, since the fixture selects car 1 and only the place is under test.
        extra.Selected_Car = {"Car_1"};
        // In the first round this frame also starts the fixture's own controller. Its car is not
        // counted, because the position is read from extra.
        w.frames(1);
        ASSERT_NE(extra.player_car(), nullptr);
        const Vec3 p = extra.player_car()->object().transform().position();
        // A car may shift slightly in its first frame, so x is rounded to give the keys -30, 0 and
        // 30.
        at[static_cast<int>(std::lround(p.x))]++;
        // The car goes first because it is reached through the controller, which is gone after the
        // next line. Left in place, hundreds of cars would pile up on three points.
        w->destroy(extra.player_car()->object());
        w->destroy(o);
    }
    ASSERT_EQ(at.size(), 3u) << "only the three start points are used";
    for (float x : {kStart.x, kStart1.x, kStart2.x}) {
        const int n = at[static_cast<int>(x)];
        // An even draw gives 100 starts per point and the limits accept 66 to 134. The standard
        // deviation is about 8, so a fair draw stays well inside.
        EXPECT_GT(n, kStarts / 3 - 35) << "start point at x " << x;
        EXPECT_LT(n, kStarts / 3 + 35) << "start point at x " << x;
    }
}

TEST_F(PlayAreaTest, SelectedCarOutsideTheListDrivesCarOne) {
    struct Case {
        int selected;
        const char* spawned;
    };
    // Only 1 and 2 are places in a list of two; everything else falls back to the first. The
    // smallest int is included because taking 1 from it to make an index would overflow.
    for (Case c : {Case{1, "Car 1"}, Case{2, "Car 2"}, Case{0, "Car 1"}, Case{7, "Car 1"}, Case{-1, "Car 1"},
                   Case{std::numeric_limits<int>::min(), "Car 1"}}) {
        SCOPED_TRACE(c.selected);
        testing_support::TestWorld fresh;
        // The template names have nothing in common with the car numbers, so the right car can
        // only come from looking up Selected_Car.
        fresh->templates().add("A", [](engine::World& world) -> engine::Object& {
            auto& car = testing_support::build_test_car(world);
            car.object().set_name("Car 1");
            return car.object();
        });
        fresh->templates().add("B", [](engine::World& world) -> engine::Object& {
            auto& car = testing_support::build_test_car(world);
            car.object().set_name("Car 2");
            return car.object();
        });
        // A start point is drawn at random and a missing one means no car, so all three have to
        // exist.
        fresh->create_object("CAR_RESET_POS");
        fresh->create_object("CAR_RESET_POS_1");
        fresh->create_object("CAR_RESET_POS_2");
        fresh.prefs().set_int(keys::SELECTED_CAR_INDEX, c.selected);
        // Without ownership the second case would fall back to car 1 and would not test the list
        // at all.
        fresh.prefs().set_int(keys::CAR_2_BUY, 1);
        auto& pa = fresh->create_object("PlayArea").add_component<PlayArea>();
        pa.Selected_Car = {"A", "B"};
        fresh.frames(1);
        ASSERT_NE(pa.player_car(), nullptr);
        EXPECT_EQ(pa.player_car()->object().name(), c.spawned);
    }
}

// The garage lets the player look at the second car before buying it, and the menu's level buttons
// start a level without the garage's locked NEXT: the level drives car 1 unless car 2 is owned, and
// its nitro button is the driven car's.
TEST_F(PlayAreaTest, TheSecondCarIsDrivenOnlyWhenOwned) {
    struct Case {
        int selected, car2_owned;
        const char* spawned;
    };
    // The third case shows that ownership is not tied to the value 1: a stored 5 also unlocks car
    // 2. Owning car 2 does not force it on a player who selected car 1.
    for (Case c :
         {Case{2, 0, "Car 1"}, Case{2, 1, "Car 2"}, Case{2, 5, "Car 2"}, Case{1, 0, "Car 1"}, Case{1, 1, "Car 1"}}) {
        SCOPED_TRACE(testing::Message() << "car " << c.selected << " owned " << c.car2_owned);
        w.prefs().set_int(keys::SELECTED_CAR_INDEX, c.selected);
        w.prefs().set_int(keys::CAR_2_BUY, c.car2_owned);
        // Only car 1 has nitro.
        w.prefs().set_int(keys::CAR_1_NITRO_BUY, 1);
        w.prefs().set_int(keys::CAR_2_NITRO_BUY, 0);
        // Calling the step directly repeats a level start in the same world, and player_car() then
        // gives the car of the latest start.
        area->start();
        ASSERT_NE(area->player_car(), nullptr);
        EXPECT_EQ(area->player_car()->object().name(), c.spawned);
        // In the first case car 2 is selected but car 1 is driven, so the button must be on. Going
        // by the selected car would switch it off.
        EXPECT_EQ(area->Nitro_BT->interactable(), std::string(c.spawned) == "Car 1");
    }
}

TEST_F(PlayAreaTest, MissingStartPointSpawnsNoCarAndTheRestStillRuns) {
    // All three are removed because the draw may pick any of them; with one left, the result would
    // depend on chance.
    for (const char* name : {"CAR_RESET_POS", "CAR_RESET_POS_1", "CAR_RESET_POS_2"}) w->destroy(*w->find(name));
    w.frames(1);
    w.prefs().set_int(keys::MODE_TYPE, 0);
    EXPECT_EQ(area->player_car(), nullptr);
    EXPECT_TRUE(area->carControllers.empty());
    // The mode picture and the reset allowance are still set, so a missing car does not end the
    // start step early.
    EXPECT_EQ(area->Mode_Type->texture(), area->Mode_Img[0]);
    EXPECT_EQ(w.prefs().get_int(keys::Car_RESET_3TIME), 3);
}

// Follows the stored mode from 5 to 0 to 1. At the start 5 counts as drift just as 1 does, and the
// toggle turns it into 0 instead of counting on from it.
TEST_F(PlayAreaTest, ModeTypeFiveStartsInDriftAndTheToggleWritesZero) {
    auto& settings = w->service<vehicle::VehicleSettings>();
    w.prefs().set_int(keys::MODE_TYPE, 5);
    w.frames(1);
    EXPECT_EQ(area->Mode_Type->texture(), area->Mode_Img[1]);
    EXPECT_EQ(settings.behavior, vehicle::Behavior::Drift);
    area->BT_Mode_Change();
    EXPECT_EQ(w.prefs().get_int(keys::MODE_TYPE), 0);
    EXPECT_EQ(settings.behavior, vehicle::Behavior::Simulator);
    EXPECT_EQ(area->Mode_Type->texture(), area->Mode_Img[0]);
    // The button changes the shared settings, and the running car needs frames to pick the new
    // behaviour up.
    w.frames(2);
    EXPECT_EQ(car().behavior(), vehicle::Behavior::Simulator) << "the running car takes the change at once";
    area->BT_Mode_Change();
    EXPECT_EQ(w.prefs().get_int(keys::MODE_TYPE), 1);
    EXPECT_EQ(settings.behavior, vehicle::Behavior::Drift);
    EXPECT_EQ(area->Mode_Type->texture(), area->Mode_Img[1]);
}

// The drift flag is stored, so it outlives the level and the behaviour that raised it: every level
// start and every switch out of drift lowers it, and a car standing still earns nothing.
TEST_F(PlayAreaTest, TheDriftFlagFallsAtLevelStartAndWhenTheBehaviourLeavesDrift) {
    struct Case {
        const char* when;
        int mode_at_start;
        bool switch_to_simulator;
    };
    const Case cases[] = {
        {"a level started in the simulator", 0, false},
        {"a level started in drift", 1, false},
        {"switched to the simulator while sliding", 1, true},
    };
    // Without a counter in the scene no drift coins could be paid, and the check on the gold would
    // prove nothing.
    auto& counter = w->create_object("Drift_Counter").add_component<game::DriftCoin_Plus>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        w.prefs().set_int(keys::MODE_TYPE, c.mode_at_start);
        // What the last level (or the last slide) left behind.
        w.prefs().set_int(keys::DRIFT_START, 1);
        area->start();
        if (c.switch_to_simulator) {
            w.frames(2);
            // The start step has just lowered the flag, so it is raised again here; the fall that
            // follows must then come from the button.
            w.prefs().set_int(keys::DRIFT_START, 1);
            area->BT_Mode_Change();
        }
        EXPECT_EQ(w.prefs().get_int(keys::DRIFT_START), 0);
        // Gives the newly spawned car time to drop onto its wheels and come to rest before the
        // gold is noted.
        w.run_for(1.5);
        // Gold is stored and carries over from case to case, so the test compares it with this
        // reading and not with zero.
        const int gold = w.prefs().get_int(keys::CURRENT_GOLD);
        // The car stands at its start: three seconds parked pay no drift coins.
        w.run_for(3.0);
        EXPECT_EQ(w.prefs().get_int(keys::DRIFT_START), 0);
        EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), gold);
        EXPECT_FALSE(counter.Starting);
    }
}

TEST_F(PlayAreaTest, NitroButtonOnlyForACarThatOwnsNitro) {
    struct Case {
        int car;
        int car1_nitro, car2_nitro;
        bool enabled;
    };
    // The first case gives car 2 a nitro value of 2, which does not count as owned, and shows that
    // car 1's nitro does not help car 2. The last case checks the same separation the other way
    // round.
    for (Case c : {Case{2, 1, 2, false}, Case{2, 0, 1, true}, Case{1, 1, 0, true}, Case{1, 0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << " nitro " << c.car1_nitro << "/" << c.car2_nitro);
        w.prefs().set_int(keys::SELECTED_CAR_INDEX, c.car);
        // Car 2 must be owned, or the cases that select it would drive car 1 and read the wrong
        // nitro preference.
        w.prefs().set_int(keys::CAR_2_BUY, 1);
        w.prefs().set_int(keys::CAR_1_NITRO_BUY, c.car1_nitro);
        w.prefs().set_int(keys::CAR_2_NITRO_BUY, c.car2_nitro);
        // The button is first put in the opposite state, so the start step has to write it in
        // every case.
        area->Nitro_BT->set_interactable(!c.enabled);
        area->start();
        EXPECT_EQ(area->Nitro_BT->interactable(), c.enabled);
        // The image follows the button: when nitro is not available it stops receiving touches as
        // well.
        EXPECT_EQ(area->Nitro_BT->object().get_component<engine::Image>()->receives_touches(), c.enabled);
    }
}

TEST_F(PlayAreaTest, StartRestoresTheMasterVolumeWhateverTheMusicSwitch) {
    // The switch is inverted: 0 means that music plays and 1 means that it is off.
    for (int music : {0, 1}) {
        SCOPED_TRACE(music);
        w.prefs().set_int(keys::MUSIC, music);
        // Set to full first, so the 0.6 below must have been written by the start step from the
        // stored volume.
        w->audio().set_listener_volume(1);
        area->start();
        EXPECT_FLOAT_EQ(listener(), 0.6f);
        EXPECT_EQ(sound->Playarea_BG->is_playing(), music == 0);
        // Stopped so that music from the round with 0 cannot still be playing when the round with
        // 1 expects silence.
        sound->Playarea_BG->stop();
    }
}

TEST_F(PlayAreaTest, RateCounterAtLevelStart) {
    struct Case {
        int rate_click, counter;
        int counter_after, dialog_after;
    };
    // While RATE_CLICK is 0, a counter of 2 or more goes back to 0 and raises the dialog flag, and
    // a counter of 1 just becomes 2. With RATE_CLICK at 1 the counter keeps rising, here from 2 to
    // 3, and no dialog is asked for.
    for (Case c : {Case{0, 2, 0, 1}, Case{0, 5, 0, 1}, Case{0, 1, 2, 0}, Case{1, 2, 3, 0}, Case{1, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "RATE_CLICK " << c.rate_click << " counter " << c.counter);
        w.prefs().set_int(keys::RATE_CLICK, c.rate_click);
        w.prefs().set_int(keys::RATE_ALERT_OPEN, c.counter);
        // Cleared for each case, because the flag is stored and an earlier case may have raised
        // it.
        w.prefs().set_int(keys::RateUS_Dialog_Open, 0);
        area->start();
        EXPECT_EQ(w.prefs().get_int(keys::RATE_ALERT_OPEN), c.counter_after);
        EXPECT_EQ(w.prefs().get_int(keys::RateUS_Dialog_Open), c.dialog_after);
    }
}

TEST_F(PlayAreaTest, NextLevelButton) {
    struct Case {
        int level, counter, rate_click;
        bool loads;
        int level_after, home_after, counter_after;
        bool dialog;
    };
    // In order: level 3 moves to 4; level 10 is the last, so it stays and marks home instead; a
    // counter of 3 opens the rate dialog, clears the counter and loads nothing; with RATE_CLICK at
    // 1 even a counter of 4 does not hold the player back.
    for (Case c : {Case{3, 0, 0, true, 4, 0, 0, false}, Case{10, 1, 0, true, 10, 1, 1, false},
                   Case{3, 3, 0, false, 3, 0, 0, true}, Case{3, 4, 1, true, 4, 0, 4, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " counter " << c.counter);
        testing_support::TestWorld fresh;
        fresh->scenes().register_scene("Loading", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                       world.create_object("Loading screen");
                                                   }});
        engine::Object& dialog = fresh->create_object("RateUS_Can");
        dialog.set_active(false);
        auto& pa = fresh->create_object("PlayArea").add_component<PlayArea>();
        pa.RateUS_Can = &dialog;
        // The start step runs before the preferences are written, because it changes the rate
        // counter itself and would spoil the value a case sets.
        fresh.frames(1);
        fresh.prefs().set_int(keys::LVL_NO, c.level);
        fresh.prefs().set_int(keys::RATE_ALERT_OPEN, c.counter);
        fresh.prefs().set_int(keys::RATE_CLICK, c.rate_click);
        fresh.prefs().set_int(keys::CHK_HOME, 0);
        pa.BT_Next();
        // The press only asks for the scene; the change is visible after a frame.
        fresh.frames(1);
        EXPECT_EQ(fresh->scenes().active_scene() == "Loading", c.loads);
        EXPECT_EQ(fresh.prefs().get_int(keys::LVL_NO), c.level_after);
        EXPECT_EQ(fresh.prefs().get_int(keys::CHK_HOME), c.home_after);
        EXPECT_EQ(fresh.prefs().get_int(keys::RATE_ALERT_OPEN), c.counter_after);
        // After a load the controller and dialog belong to the scene that was left, so only the
        // case that stayed may go on using them.
        if (c.loads) continue;
        EXPECT_TRUE(dialog.active_self()) << "the rate dialog shows instead";
        pa.BT_RateUS_Later();
        EXPECT_FALSE(dialog.active_self());
        // The first press cleared the counter, so this one finds nothing to ask and takes level 3
        // to 4.
        pa.BT_Next();
        fresh.frames(1);
        EXPECT_EQ(fresh->scenes().active_scene(), "Loading") << "the second press moves on";
        EXPECT_EQ(fresh.prefs().get_int(keys::LVL_NO), c.level + 1);
    }
}

TEST_F(PlayAreaTest, HomeGoesToTheMenuThroughLoadingWithAnInterstitialAndRestartReplays) {
    struct Case {
        void (PlayArea::*press)();
        int home_after, interstitials;
    };
    // Home marks the menu as the goal and shows one interstitial; restart does neither.
    for (Case c : {Case{&PlayArea::BT_Home, 1, 1}, Case{&PlayArea::BT_Restart, 0, 0}}) {
        SCOPED_TRACE(c.home_after);
        testing_support::TestWorld fresh;
        fresh->scenes().register_scene("Loading", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                       world.create_object("Loading screen");
                                                   }});
        auto& agent = fresh->service<ads_sdk::MediationAgent>();
        agent.configure({}, 21);
        fresh->create_object("ADS").add_component<game::AdsController>();
        // What shows the ads and answers their loads.
        ads_sdk::AdOverlay::install(fresh.world());
        auto& pa = fresh->create_object("PlayArea").add_component<PlayArea>();
        // The advertisement needs some time to load before the button is pressed.
        fresh.run_for(3);
        // An advertisement has to be ready in both cases. Otherwise the zero expected for restart
        // could just mean that there was none to show.
        ASSERT_TRUE(agent.is_interstitial_ready());
        fresh.prefs().set_int(keys::CHK_HOME, 0);
        // Slowed on purpose, so the test can see that leaving the level puts the time scale back
        // to 1.
        fresh->time().set_time_scale(0.25f);
        (pa.*c.press)();
        fresh.frames(1);
        EXPECT_EQ(fresh->scenes().active_scene(), "Loading");
        EXPECT_EQ(fresh.prefs().get_int(keys::CHK_HOME), c.home_after);
        EXPECT_EQ(fresh->time().time_scale(), 1.0f);
        EXPECT_EQ(agent.stats().interstitials_shown, c.interstitials);
    }
    // Each case's world has been destroyed by now, and the static reference must not keep pointing
    // at its controller.
    EXPECT_FALSE(game::AdsController::instance);
}

// Pausing makes the player's car kinematic and holds the level clock, while the time of the world
// goes on. The test therefore needs other things in motion to show that they are left alone.
TEST_F(PlayAreaTest, PauseFreezesOnlyThePlayersCarAndResumeRestoresTheSound) {
    // Another car without the player's flag, rolling, and a kinematic obstacle sliding along.
    testing_support::TestCarOptions at;
    // At z 40 the second car is well away from the three start points, so it cannot touch the
    // player's car.
    at.position = {0, 0.3f, 40};
    auto& other = testing_support::build_test_car(w.world(), at);
    other.can_control = false;
    engine::Object& mover = w->create_object("Mover");
    mover.transform().set_position({10, 2, 60});
    mover.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
    mover.add_component<engine::Rigidbody>(10.0f).set_is_kinematic(true);
    start();
    VehicleController& c = car();
    // Its speed is set after the settling time, so it is still rolling when the pause begins.
    other.body()->set_velocity({0, 0, 8});
    roll_at(c, 20);

    area->BT_Pause();
    EXPECT_TRUE(shown(area->Pause_Can));
    EXPECT_EQ(area->CHK_ALERT_OPEN, 1);
    // The pause silences both the listener and the music source.
    EXPECT_EQ(listener(), 0.0f);
    EXPECT_EQ(sound->Playarea_BG->volume(), 0.0f);
    const Vec3 car_at = c.object().transform().position();
    const Vec3 other_at = other.object().transform().position();
    const float clock_at = PlayArea::timeLeft;
    const double game_time = w->time().time();
    // Sixty frames of 1/60 s make one second. The obstacle moves 0.1 in each, from z 60 to 66, and
    // the other car starts at 8 m/s and has to cover more than 3 m.
    for (int i = 0; i < 60; ++i) {
        mover.transform().set_position(mover.transform().position() + Vec3{0, 0, 0.1f});
        w.frames(1);
    }
    EXPECT_TRUE(c.body()->is_kinematic());
    // The other car stays under physics, which shows that the pause picks out the player's car and
    // not every vehicle.
    EXPECT_FALSE(other.body()->is_kinematic());
    EXPECT_LT((c.object().transform().position() - car_at).length(), 1e-4f) << "the player's car is frozen";
    EXPECT_GT(other.object().transform().position().z - other_at.z, 3.0f) << "the other car rolls on";
    EXPECT_NEAR(mover.transform().position().z, 66, 1e-3);
    EXPECT_NEAR(w->time().time() - game_time, 1.0, 1e-6) << "game time runs on";
    // Exact equality is intended: not a single frame of the pause may be taken off the clock.
    EXPECT_EQ(PlayArea::timeLeft, clock_at) << "the level clock does not count while paused";

    area->BT_Resume();
    EXPECT_FALSE(shown(area->Pause_Can));
    EXPECT_EQ(area->CHK_ALERT_OPEN, 0);
    EXPECT_FLOAT_EQ(listener(), 0.6f);
    // The body must be handed back to physics here, or the car would stay fixed after the panel
    // closes.
    EXPECT_FALSE(c.body()->is_kinematic());
    w.frames(30);
    EXPECT_LT(PlayArea::timeLeft, clock_at) << "the clock counts again";
}

TEST_F(PlayAreaTest, SuspensionButtonsDisableTheirOwnAndSetTheTravel) {
    struct Case {
        void (PlayArea::*press)();
        std::array<bool, 3> interactable;
        float travel;
    };
    // The order of the cases matters. Down disables index 1, and the press of up that follows must
    // enable it again while disabling index 0. The travel of 0.15, 0.5 or 0.3 is written straight
    // to the static value.
    for (Case c : {Case{&PlayArea::BT_Susp_Down, {true, false, true}, 0.15f},
                   Case{&PlayArea::BT_Susp_Up, {false, true, true}, 0.5f},
                   Case{&PlayArea::BT_Susp_Middle, {true, true, false}, 0.3f}}) {
        SCOPED_TRACE(c.travel);
        (area->*c.press)();
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(area->Suspencen_BT[i]->interactable(), c.interactable[i]) << i;
        EXPECT_FLOAT_EQ(game::Suspence::Susp_Front, c.travel);
    }
}

TEST_F(PlayAreaTest, HornLoopsWhileHeldAndPlaysOnlyWithSoundsOn) {
    // SOUND is inverted in the same way as the music switch: at 0 the horn is heard.
    for (int sounds_off : {0, 1}) {
        SCOPED_TRACE(sounds_off);
        w.prefs().set_int(keys::SOUND, sounds_off);
        // Stopped so that a horn started in the first round cannot count as playing in the second.
        sound->CarHorn->stop();
        area->BT_CarHorn_Down();
        // The loop flag is raised even with sounds off; only the playing depends on the switch.
        EXPECT_TRUE(sound->CarHorn->loop());
        EXPECT_EQ(sound->CarHorn->is_playing(), sounds_off == 0);
        area->BT_CarHorn_UP();
        // Release is judged by the loop flag alone. Without it a clip that is still playing runs
        // to its end and is not repeated.
        EXPECT_FALSE(sound->CarHorn->loop());
    }
}

TEST_F(PlayAreaTest, RateDialogButtons) {
    area->BT_RateUS_Open();
    EXPECT_TRUE(shown(area->RateUS_Can));
    area->BT_RateUS_Never();
    EXPECT_FALSE(shown(area->RateUS_Can));
    // This is the value that keeps the dialog from opening in the level start and next level
    // cases, so the answer lasts beyond this level.
    EXPECT_EQ(w.prefs().get_int(keys::RATE_CLICK), 1);
}

}  // namespace

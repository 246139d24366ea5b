// Car recovery: the three counted checkpoint resets, the free reset, and the continue after a
// video, each only for a slow car.

#include <gtest/gtest.h>

#include <cmath>

#include "game/level/DashboardButton.hpp"
#include "game/level/play_area_fixture.hpp"
#include "platform/engine/core/random.hpp"

namespace {

namespace keys = game::keys;
using engine::Quat;
using engine::Vec3;
using game::PlayArea;
using vehicle::VehicleController;

// Checks how a stuck or failed car is brought back during a level. The tests start the level,
// place the reset marker as a checkpoint would, park or roll the car, then call the recovery
// methods on the play area and read back position, counters and flags. Speed decides the outcome,
// so the car is first brought to a known speed. Game over and time left are static members of
// PlayArea, shared by its instances, so tests set them directly.
constexpr Vec3 kCheckpoint{12, 0.5f, 80};
constexpr float kCheckpointHeading = 45;

void expect_near(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CarRecoveryTest : public testing_support::PlayAreaFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, so that the gear button joins a world that is already
        // prepared.
        PlayAreaFixture::SetUp();
        engine::Object& g = w->create_object("Gear");
        gear = &g.add_component<game::DashboardButton>(vehicle::DashboardButton::Kind::Gear);
    }
    // The reset marker where a passed checkpoint has put it.
    void pass_checkpoint() {
        engine::Object* marker = w->find("CAR_RESET_POS");
        marker->transform().set_position(kCheckpoint);
        marker->transform().set_euler_angles({0, kCheckpointHeading, 0});
    }
    // Puts the stopped car somewhere else on the ground and lets it settle.
    void park_at(Vec3 at) {
        VehicleController& c = car();
        c.object().transform().set_position(at);
        // Moving the transform does not by itself stop the body, and a car still rolling at 5 km/h
        // or more would be refused a reset.
        c.body()->set_velocity({});
        w.run_for(1.0);
        // Well under the limit of 5, so the recovery that follows cannot be refused for speed.
        ASSERT_LT(c.speed(), 2.0f);
    }
    Vec3 position() { return car().object().transform().position(); }
    game::DashboardButton* gear = nullptr;
};

TEST_F(CarRecoveryTest, ThreeCountedResetsGoToTheMarkerThenAFourthLosesTheLevel) {
    start();
    pass_checkpoint();
    // Three resets are available at the start, and these are the numbers left after each one. The
    // car is parked at a different z each time: 40, 20, then 0.
    for (int left : {2, 1, 0}) {
        SCOPED_TRACE(left);
        park_at({-40, 0.3f, static_cast<float>(20 * left)});
        // Gear and upright timer are given values other than zero, so the checks below prove that
        // the reset clears them.
        gear->gearDirection = 1;
        car().upright_timer = 2;
        area->RESET_CAR();
        EXPECT_EQ(w.prefs().get_int(keys::Car_RESET_3TIME), left);
        // The car is set down 1.2 above the marker, here at (12, 1.7, 80).
        expect_near(position(), kCheckpoint + Vec3{0, 1.2f, 0});
        expect_near(car().object().transform().forward(), Quat::euler(0, kCheckpointHeading, 0).rotate({0, 0, 1}));
        EXPECT_EQ(car().upright_timer, 0.0f);
        EXPECT_EQ(gear->gearDirection, 0) << "back in first gear";
        EXPECT_TRUE(car().body()->is_kinematic()) << "held for a tenth of a second";
        // Slightly longer than the hold of a tenth of a second, after which physics moves the car
        // again.
        w.run_for(0.12);
        EXPECT_FALSE(car().body()->is_kinematic());
        EXPECT_EQ(PlayArea::CHK_GameOver, 0);
    }
    park_at({-40, 0.3f, 0});
    const Vec3 parked = position();
    // With no resets left, the call ends the level instead: the count stays at 0 rather than going
    // negative, and the car is not moved.
    area->RESET_CAR();
    EXPECT_EQ(PlayArea::CHK_GameOver, 1);
    EXPECT_EQ(w.prefs().get_int(keys::Car_RESET_3TIME), 0);
    expect_near(position(), parked);
}

TEST_F(CarRecoveryTest, OnlyACarSlowerThanFiveKmhIsRecovered) {
    struct Case {
        float kmh;
        bool resets;
    };
    start();
    pass_checkpoint();
    for (Case c : {Case{5.0f, false}, Case{4.9f, true}, Case{12, false}}) {
        SCOPED_TRACE(c.kmh);
        park_at({-40, 0.3f, 0});
        roll_at(car(), c.kmh);
        // On the limit: the smallest setting the car reads as 5 km/h.
        for (float kmh = c.kmh; c.kmh == 5.0f && car().speed() < 5.0f;) {
            kmh = std::nextafter(kmh, 10.0f);
            roll_at(car(), kmh);
        }
        ASSERT_NEAR(car().speed(), c.kmh, 1e-3f);
        ASSERT_EQ(car().speed() >= 5.0f, !c.resets);
        const int before = w.prefs().get_int(keys::Car_RESET_3TIME);
        const Vec3 at = position();
        // Silenced first, so that a playing click can only come from the reset being tested.
        sound->BT_Sound->stop();
        area->RESET_CAR();
        EXPECT_EQ(w.prefs().get_int(keys::Car_RESET_3TIME), before - (c.resets ? 1 : 0));
        EXPECT_EQ(sound->BT_Sound->is_playing(), c.resets) << "the click only with a reset";
        if (c.resets)
            expect_near(position(), kCheckpoint + Vec3{0, 1.2f, 0});
        else
            expect_near(position(), at);
        const Vec3 free_at = position();
        area->RESET_CAR_FREE();
        // The free reset has the same speed limit: a slow car is lifted by more than 1, a fast one
        // stays put.
        EXPECT_EQ((position() - free_at).length() > 1.0f, c.resets);
        EXPECT_EQ(PlayArea::CHK_GameOver, 0);
    }
}

TEST_F(CarRecoveryTest, BeforeAnyCheckpointTheResetGoesToTheLevelsMarker) {
    // Music off, so the start point is the first number a level start draws.
    w.prefs().set_int(keys::MUSIC, 1);
    w.frames(1);
    for (int wanted : {0, 1}) {
        SCOPED_TRACE(wanted);
        w->destroy(car().object());
        w.frames(1);
        // Looks for a seed whose first draw from this range is the wanted start point. Seeding the
        // world's generator with it makes the level start draw the same number, provided nothing
        // else draws first.
        std::uint64_t seed = 1;
        while (engine::Random(seed).range(0, 3) != wanted) ++seed;
        w->random().seed(seed);
        area->start();
        ASSERT_NEAR(position().x, wanted == 0 ? kStart2.x : kStart1.x, 1e-4f) << "started at a side start point";
        w.run_for(1.0);
        area->RESET_CAR();
        // The reset goes to the level's marker at kStart, not to the side point where the car
        // began.
        expect_near(position(), kStart + Vec3{0, 1.2f, 0});
    }
}

TEST_F(CarRecoveryTest, FreeResetLiftsTheCarUprightKeepingItsHeading) {
    start();
    w.prefs().set_int(keys::Car_RESET_3TIME, 2);
    VehicleController& c = car();
    c.object().transform().set_position({10, 0, 10});
    // The roll applies first and the heading second, so the car lies on its side while its forward
    // axis still points along +x.
    c.object().transform().set_rotation(Quat::euler(0, 90, 0) * Quat::euler(0, 0, 90));
    ASSERT_LT(std::fabs(c.object().transform().up().y), 1e-3f) << "on its side";
    gear->gearDirection = 1;
    area->RESET_CAR_FREE();
    // From (10, 0, 10) the car is raised by 3.5 and shifted by 2 along z.
    expect_near(position(), {10, 3.5f, 12});
    expect_near(c.object().transform().up(), {0, 1, 0});
    expect_near(c.object().transform().forward(), {1, 0, 0});
    EXPECT_FALSE(c.body()->is_kinematic());
    EXPECT_EQ(gear->gearDirection, 0);
    EXPECT_EQ(w.prefs().get_int(keys::Car_RESET_3TIME), 2) << "a free reset costs nothing";
}

TEST_F(CarRecoveryTest, ContinueTopsUpALowClock) {
    struct Case {
        float before, after;
    };
    start();
    // With the clock stopped, timeLeft can be compared exactly.
    clock->set_enabled(false);
    // 30 is still topped up to 60, while 45 is left as it is.
    for (Case c : {Case{12, 60}, Case{45, 45}, Case{30, 60}, Case{0, 60}}) {
        SCOPED_TRACE(c.before);
        PlayArea::timeLeft = c.before;
        // Restored on each pass, because every continue uses up one video.
        area->Video_limit = 2;
        area->Watch_Video_Continue_Car();
        EXPECT_EQ(PlayArea::timeLeft, c.after);
    }
}

TEST_F(CarRecoveryTest, ContinueRevivesTheLevelAndTheSecondUsesUpTheVideo) {
    start();
    pass_checkpoint();
    w.prefs().set_int(keys::SOUND, 1);
    // The limit goes from 2 to 1 to 0. At 0 the video button can no longer be pressed and its
    // pulse stops.
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        park_at({-40, 0.3f, 0});
        PlayArea::CHK_GameOver = 1;
        PlayArea::timeLeft = 0;
        w.run_for(0.2);
        ASSERT_TRUE(shown(area->LVL_Failed_Can));
        // Volume and car sound are set to 0 first, so the values checked below must come from the
        // continue.
        w->audio().set_listener_volume(0);
        w.prefs().set_int(keys::CAR_SOUND, 0);
        area->CHK_ALERT_OPEN = 1;
        area->Watch_Video_Continue_Car();
        EXPECT_EQ(PlayArea::CHK_GameOver, 0);
        EXPECT_EQ(area->CHK_ALERT_OPEN, 0);
        EXPECT_FALSE(shown(area->LVL_Failed_Can));
        EXPECT_FLOAT_EQ(listener(), 0.6f);
        EXPECT_EQ(w.prefs().get_int(keys::CAR_SOUND), 1);
        expect_near(position(), kCheckpoint + Vec3{0, 1.2f, 0});
        EXPECT_EQ(area->Video_limit, 2 - n);
        EXPECT_EQ(area->WatchVideo_BT->interactable(), n == 1);
        EXPECT_EQ(pulse(area->WatchVideo_BT).pulsing(), n == 1);
        w.run_for(0.5);
        // The continue raised the clock from 0 to 60, so a lower value half a second later shows
        // that time is running again.
        EXPECT_LT(PlayArea::timeLeft, 60) << "the level runs again";
    }
}

TEST_F(CarRecoveryTest, ContinueWhileRollingRevivesButLeavesTheCarWhereItIs) {
    start();
    pass_checkpoint();
    PlayArea::CHK_GameOver = 1;
    w.run_for(0.2);
    ASSERT_TRUE(shown(area->LVL_Failed_Can));
    clock->set_enabled(false);
    // At 10 km/h the car is too fast to be moved, but the game over flag and the failed panel are
    // still cleared.
    roll_at(car(), 10);
    const Vec3 at = position();
    area->Watch_Video_Continue_Car();
    EXPECT_EQ(PlayArea::CHK_GameOver, 0);
    EXPECT_FALSE(shown(area->LVL_Failed_Can));
    expect_near(position(), at);
}

}  // namespace

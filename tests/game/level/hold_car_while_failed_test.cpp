// The failed screen holds the player's car where it is, so a continue finds it still: only while the
// screen is up, and not at all once the level controller is gone.

#include "game/level/HoldCarWhileFailed.hpp"

#include <gtest/gtest.h>

#include "game/level/PlayArea.hpp"
#include "game/level/play_area_fixture.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace {

class HoldCarWhileFailedTest : public testing_support::PlayAreaFixture {};

TEST_F(HoldCarWhileFailedTest, TheFailedScreenHoldsTheRollingCarStillAndNothingElseDoes) {
    auto& hold = w->create_object("Hold").add_component<game::HoldCarWhileFailed>();
    hold.play = area;
    start();
    vehicle::VehicleController& c = car();
    // Without the failed screen the car rolls on as it was.
    roll_at(c, 30);
    const Vec3 before = c.object().transform().position();
    w.run_for(0.5);
    EXPECT_FALSE(c.body()->is_kinematic());
    EXPECT_GT((c.object().transform().position() - before).length(), 1.0f);

    roll_at(c, 30);
    area->LVL_Failed_Can->set_active(true);
    w.frames(1);
    EXPECT_TRUE(c.body()->is_kinematic());
    EXPECT_LT(c.body()->velocity().length(), 1e-4f);
    const Vec3 held = c.object().transform().position();
    w.run_for(1);
    EXPECT_LT((c.object().transform().position() - held).length(), 1e-4f) << "held where it was";
}

TEST_F(HoldCarWhileFailedTest, AGoneLevelControllerHoldsNothing) {
    auto& hold = w->create_object("Hold").add_component<game::HoldCarWhileFailed>();
    hold.play = area;
    start();
    vehicle::VehicleController& c = car();
    engine::Object& failed = *area->LVL_Failed_Can;
    w->destroy(area->object());
    w.frames(1);
    EXPECT_FALSE(hold.play);
    failed.set_active(true);
    c.body()->set_is_kinematic(false);
    roll_at(c, 30);
    w.frames(2);
    EXPECT_FALSE(c.body()->is_kinematic()) << "without the level controller there is no failed screen to hold for";
    EXPECT_GT(c.body()->velocity().length(), 1.0f);
}

}  // namespace

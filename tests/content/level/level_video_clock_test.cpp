// The level clock and the adverts: while a continue video plays, and while it stays on screen after
// paying until the player closes it, the level's time does not run; it runs again once closed.

#include <gtest/gtest.h>

#include "content/level/level_world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace {

using game::PlayArea;

class LevelVideoClock : public testing_support::LevelWorld {};

TEST_F(LevelVideoClock, TheClockStandsWhileTheContinueVideoIsOnScreen) {
    open_level(1);
    vehicle::VehicleController& car = *play->player_car();
    engine::Object* water = w->find("Water");
    ASSERT_NE(water, nullptr);
    const float reach = water->get_component<engine::BoxCollider>()->size().x / 2;
    car.object().transform().set_position(water->transform().position() + engine::Vec3{reach - 60, 4, 0});
    car.body()->set_velocity({0, 0, 1});
    ASSERT_TRUE(run_until([&] { return shown("LVL_Failed_Can"); }, 20));
    // More than the continue's top-up, so the time left is the player's own.
    PlayArea::timeLeft = 94;
    ASSERT_TRUE(run_until([&] { return agent().is_rewarded_video_available(); }, 20));
    ASSERT_TRUE(click("WatchVideo_BT"));
    // The video plays to its end (15 s) and pays; the player looks at it 5 s more before closing.
    w.run_for(20);
    ASSERT_TRUE(agent().advert_showing());
    EXPECT_FALSE(shown("LVL_Failed_Can")) << "the continue paid";
    EXPECT_FLOAT_EQ(PlayArea::timeLeft, 94) << "no time lost behind the video";
    agent().close_ad();
    w.run_for(2);
    EXPECT_NEAR(PlayArea::timeLeft, 92, 0.05f) << "driving again, the clock runs";
}

}  // namespace

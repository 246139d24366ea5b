// Moving obstacles: poles, sliding blocks with rollers, hammers, hanging balls and their switch.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/props/Ball_Move.hpp"
#include "game/props/Ball_Move_Start.hpp"
#include "game/props/MoveObject_PlusRotate.hpp"
#include "game/props/Move_Hammer.hpp"
#include "game/props/Move_Pole.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/collision.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/physics/sphere_collider.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;
using testing_support::TestWorld;

// Runs obstacles through their timed cycles and checks where they are at chosen moments. Most are
// driven by frames and world time alone: the test sets public fields, runs the world to just
// before or after a switch of direction, and compares positions, angles or the Move flag. The
// balls differ, as they hang as kinematic bodies until a collision frees them, either through real
// physics or through a handler called directly. Run times add up within a test, so changing one
// shifts every later check.
class MovingObstaclesTest : public ::testing::Test {
protected:
    float y(engine::Object& o) { return o.transform().local_position().y; }
    TestWorld w;
};

TEST_F(MovingObstaclesTest, PoleHoldsThreeSecondsThenEasesDownAndBack) {
    engine::Object& o = w->create_object("Pole");
    o.transform().set_local_position({1, 5, 2});
    auto& pole = o.add_component<game::Move_Pole>();
    pole.value = 2;
    // Stops just short of the 3 s hold. The target is already worked out by then: the start height
    // 5 less the value 2 gives 3.
    w.run_for(2.9);
    EXPECT_FLOAT_EQ(y(o), 5);
    EXPECT_FLOAT_EQ(pole.end, 3);
    w.run_for(3.0);
    // 0.9 % a frame for 3 s at 60 Hz covers about 80 % of the way, never all of it.
    EXPECT_LT(y(o), 3.5f);
    // About a fifth of the 2 units is left, which puts the pole near 3.4, between the two limits.
    EXPECT_GT(y(o), 3.0f);
    const float low = y(o);
    w.run_for(3.0);
    // The way back covers about 80 % of the remaining 1.6, some 1.3 units, so it gains more than 1
    // yet stays short of 5.
    EXPECT_GT(y(o), low + 1.0f);
    EXPECT_LT(y(o), 5.0f);
    EXPECT_FLOAT_EQ(o.transform().local_position().x, 1);
    EXPECT_FLOAT_EQ(o.transform().local_position().z, 2);
}

TEST_F(MovingObstaclesTest, PoleWithNeitherDirectionMovesToItsGivenEnd) {
    engine::Object& o = w->create_object("Pole");
    o.transform().set_local_position({0, 1, 0});
    auto& pole = o.add_component<game::Move_Pole>();
    pole.down = false;
    pole.value = 5;
    pole.end = 4;
    w.run_for(9.0);
    // With down cleared and no other direction chosen, value is ignored and the end given by hand
    // survives the start.
    EXPECT_FLOAT_EQ(pole.end, 4);
    w.run_for(0.5);
    // On the timing of the first pole test, 9 s is where the second trip out begins, from about
    // 1.5. Thirty frames at 0.9 % of the remaining way bring it to roughly 2.07, so the margin
    // above 2 is small.
    EXPECT_GT(y(o), 2.0f) << "it rose toward the given end, not toward 1 + 5";
}

TEST_F(MovingObstaclesTest, BlockCoversAThirtiethAFrameAndItsRollerSpinsWithIt) {
    engine::Object& o = w->create_object("Block");
    engine::Object& roller = w->create_object("Roller", &o);
    auto& block = o.add_component<game::MoveObject_PlusRotate>();
    block.Distance = 3;
    block.Rotate_Obj = &roller;
    w.frames(1);
    EXPECT_FLOAT_EQ(block.end, 3);
    // The step is Distance / 30, here 3 / 30 = 0.1 in one frame.
    EXPECT_NEAR(o.transform().local_position().x, 3.0f / 30.0f, 1e-5f);
    EXPECT_TRUE(block.Rotation_Left);
    EXPECT_NEAR(roller.transform().local_euler_angles().z, 2, 1e-3f);

    // Paused: no frame time, no motion, no spin.
    w->time().set_time_scale(0);
    const float x = o.transform().local_position().x;
    w.frames(10);
    EXPECT_FLOAT_EQ(o.transform().local_position().x, x);
    EXPECT_NEAR(roller.transform().local_euler_angles().z, 2, 1e-3f);

    // After delay_Time it comes back and the roller turns the other way.
    w->time().set_time_scale(1);
    // The paused frames do not count toward the delay, so 2.1 s of running time is needed to pass
    // it.
    w.run_for(2.1);
    EXPECT_TRUE(block.Move);
    const float z = roller.transform().local_euler_angles().z;
    w.frames(1);
    // The roller's angle is taken after the block has turned back, so one frame shows the new
    // direction alone: -2 degrees, read as 358.
    EXPECT_NEAR(engine::wrap_degrees(roller.transform().local_euler_angles().z - z), 358, 1e-2f);
}

TEST_F(MovingObstaclesTest, BlockRestartsItsCycleWhenEnabledAgain) {
    engine::Object& o = w->create_object("Block");
    auto& block = o.add_component<game::MoveObject_PlusRotate>();
    w.run_for(2.5);
    ASSERT_TRUE(block.Move);
    // Switching the object off and on in the middle of the return leg must clear Move at once,
    // with no frame run between. The 2.1 s that follow then cover a whole new delay.
    o.set_active(false);
    o.set_active(true);
    EXPECT_FALSE(block.Move) << "a fresh cycle starts by sending the block out";
    w.run_for(2.1);
    EXPECT_TRUE(block.Move);
}

TEST_F(MovingObstaclesTest, HammerSwingsOneWayToItsLimitAndHoldsInTheOtherWindow) {
    engine::Object& o = w->create_object("Hammer");
    o.transform().set_local_euler_angles({40, 0, 0});
    auto& hammer = o.add_component<game::Move_Hammer>();
    hammer.value = 1;
    w.frames(30);
    EXPECT_NEAR(o.transform().local_euler_angles().x, 10, 1e-2f);
    // The angle is logged before the step is applied: the 30th frame reads 11 and then moves the
    // hammer to 10.
    EXPECT_TRUE(engine::debug_log().contains("...11")) << "each frame logs the angle it read";
    // Ten of these frames bring it from 10 to 0 and one more to 359, where it stays for the rest.
    w.frames(60);
    // Past 0 it reads as 359 and holds while Move is set.
    EXPECT_NEAR(o.transform().local_euler_angles().x, 359, 1e-2f);

    // Move clear: it holds while the angle reads from 260 to 270 (a pitch straight up reads 270).
    o.transform().set_local_euler_angles({270, 0, 0});
    hammer.Move = false;
    w->time().set_time_scale(0);  // frame steps still run; the flag routine waits
    w.frames(5);
    EXPECT_NEAR(o.transform().local_euler_angles().x, 270, 1e-2f);
    // Outside the holding window with Move clear, the hammer turns the other way, adding 1 a
    // frame: 300 becomes 305 after five.
    o.transform().set_local_euler_angles({300, 0, 0});
    w.frames(5);
    EXPECT_NEAR(o.transform().local_euler_angles().x, 305, 1e-2f);
}

TEST_F(MovingObstaclesTest, HammerLogsTheAngleItReadAsAStreamWritesIt) {
    engine::Object& o = w->create_object("Hammer");
    auto& hammer = o.add_component<game::Move_Hammer>();
    hammer.value = 0.37f;
    // Whole, long, tiny (written with an exponent) and almost-360 angles.
    const float starts[] = {40, 12.3456789f, 1e-5f, 359.9999f, 270};
    for (const float start : starts) {
        o.transform().set_local_euler_angles({start, 0, 0});
        for (int frame = 0; frame < 4; ++frame) {
            // Read before the frame, because the hammer logs the angle it finds and not the one it
            // leaves.
            const float read = o.transform().local_euler_angles().x;
            // Emptied before each frame, so that the first captured line belongs to this frame.
            engine::debug_log().clear_captured();
            w.frames(1);
            // A stream at its default settings keeps six significant digits, so 12.3456789 is
            // written as 12.3457. The logged text must match that form exactly.
            std::ostringstream expected;
            expected << "..." << read;
            const std::vector<std::string> lines = engine::debug_log().captured();
            // Has to stop the test here, as front() on an empty vector is undefined.
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), expected.str()) << "start " << start << ", frame " << frame;
        }
    }
}

TEST_F(MovingObstaclesTest, BallHangsUntilHitThenFalls) {
    engine::Object& ball = w->create_object("Ball");
    ball.set_tag("BALL");
    ball.transform().set_position({0, 5, 0});
    ball.add_component<engine::SphereCollider>(0.5f);
    auto& rb = ball.add_component<engine::Rigidbody>(50.0f);
    rb.set_is_kinematic(true);
    ball.add_component<game::Ball_Move>();
    w.run_for(1.0);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 5) << "it hangs still";

    engine::Object& box = w->create_object("Box");
    // The box's lower face starts at 6.5, one unit above the top of the ball, so it needs about
    // half a second to land. The rest of the 1.5 s lets the freed ball drop past 4.5.
    box.transform().set_position({0.2f, 7, 0});
    box.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
    box.add_component<engine::Rigidbody>(10.0f);
    w.run_for(1.5);
    EXPECT_FALSE(rb.is_kinematic());
    EXPECT_LT(ball.transform().position().y, 4.5f);
}

TEST_F(MovingObstaclesTest, SwitchReleasesItsBallsOnlyWhenItsFirstEntryIsSet) {
    struct Case {
        bool first_set;
        bool second_set;
        bool released;
    };
    for (Case c : {Case{true, true, true}, Case{false, true, false}}) {
        engine::Object& sw = w->create_object("Switch");
        auto& release = sw.add_component<game::Ball_Move_Start>();
        // The bodies are kept apart from the switch's list, because an entry there may be null
        // while its ball still has to be checked.
        std::vector<engine::Rigidbody*> bodies;
        for (int i = 0; i < 2; ++i) {
            engine::Object& b = w->create_object("Ball");
            auto& rb = b.add_component<engine::Rigidbody>(5.0f);
            rb.set_is_kinematic(true);
            bodies.push_back(&rb);
            // An unset entry is pushed as null rather than left out, so the second ball stays at
            // index 1.
            if (i == 0 ? c.first_set : c.second_set)
                release.Ball.push_back(&b);
            else
                release.Ball.push_back(nullptr);
        }
        release.on_collision_enter(engine::Collision{});
        // The second ball is the one to watch: its entry is set in both cases, so only the state
        // of the first entry can explain a difference.
        EXPECT_EQ(!bodies[1]->is_kinematic(), c.released) << c.first_set;
        release.on_collision_enter(engine::Collision{});
        EXPECT_EQ(!bodies[1]->is_kinematic(), c.released) << "a second hit changes nothing";
    }
}

}  // namespace

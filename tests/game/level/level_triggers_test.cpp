// The course chooser, the goal pad, failure surfaces and checkpoints.

#include <gtest/gtest.h>

#include <set>

#include "game/level/LVL_Complete_CHK.hpp"
#include "game/level/Level_Manager.hpp"
#include "game/level/Level_Table.hpp"
#include "game/level/Over_Collision.hpp"
#include "game/level/PlayArea.hpp"
#include "game/level/RESET_LAST_POINT.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/physics/sphere_collider.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using engine::Vec3;
using game::PlayArea;
using testing_support::TestWorld;

// Runs the course chooser, goal pad, failure surfaces and checkpoints in small worlds and reads
// most of the results back from static fields of PlayArea. Those statics outlive any one world, so
// they go back to known values both before and after a test. The chooser tests build their scene
// with level_scene and let one frame run it. The goal test calls the trigger handler directly,
// while the surface and checkpoint tests drop bodies and leave it to physics to deliver the
// contact.
class LevelTriggersTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayArea::CHK_LEVEL_Complete = 0;
        PlayArea::CHK_GameOver = 0;
        PlayArea::LVL_Coin = 0;
        PlayArea::timeLeft = 520;
    }
    void TearDown() override { SetUp(); }

    // A level scene with ten inactive courses and two skies, on level n, with the level table the
    // course files give: odd levels by day, even ones at dusk.
    static game::Level_Manager& level_scene(TestWorld& w, int n, std::uint64_t seed = 1) {
        // A row reads time, lowest coin value, coin bound and sky index. The bound itself is not
        // drawn: level 1's 250 and 300 give coins from 250 to 299, as the cases below expect.
        const game::Level_Row rows[10] = {
            {120, 250, 300, 0}, {240, 370, 420, 1},  {300, 450, 530, 0},   {320, 550, 620, 1},   {420, 650, 750, 0},
            {500, 800, 920, 1}, {530, 925, 1050, 0}, {540, 1100, 1300, 1}, {550, 1320, 1500, 0}, {600, 1500, 1800, 1}};
        // Levels count from 1 and the array from 0, so level 10 takes rows[9].
        for (int level = 1; level <= 10; ++level) w->service<game::Level_Table>().set(level, rows[level - 1]);
        // The seed and the level number must be in place before the caller runs the first frame,
        // because that is when the chooser draws the coins and shows a course.
        w->random().seed(seed);
        w.prefs().set_int(keys::LVL_NO, n);
        engine::Object& o = w->create_object("Level_Manager");
        auto& m = o.add_component<game::Level_Manager>();
        m.Sky = {std::make_shared<engine::Material>(), std::make_shared<engine::Material>()};
        for (int i = 0; i < 10; ++i) {
            engine::Object& track = w->create_object("Track " + std::to_string(i + 1));
            // Courses begin hidden, so one that is active after the first frame must have been
            // switched on by the chooser.
            track.set_active(false);
            m.Lvl_Track.push_back(&track);
        }
        return m;
    }
    // An object with a collider and a tag, to be what enters a trigger.
    engine::Collider& tagged(const char* tag) {
        engine::Object& o = w->create_object(tag);
        o.set_tag(tag);
        return o.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
    }
    // The static level_scene takes a world parameter of the same name, so it builds in the world
    // it is given and does not touch this one.
    TestWorld w;
};

TEST_F(LevelTriggersTest, LevelShowsItsOwnCourseTimeCoinRangeAndSky) {
    struct Case {
        int level;
        float time;
        int coin_min, coin_max;
        int sky;
    };
    // coin_max is the highest value that may be drawn, one below the table's bound: level 7 has
    // 1050 in the table and 1049 here.
    for (Case c : {Case{1, 120, 250, 299, 0}, Case{2, 240, 370, 419, 1}, Case{7, 530, 925, 1049, 0},
                   Case{10, 600, 1500, 1799, 1}}) {
        std::set<int> coins;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            // A new world for each seed makes the chooser start again and draw once more.
            TestWorld tw;
            auto& m = level_scene(tw, c.level, seed);
            tw.frames(1);
            for (std::size_t i = 0; i < 10; ++i)
                EXPECT_EQ(m.Lvl_Track[i]->active_self(), static_cast<int>(i) == c.level - 1);
            // The scene holds no level clock to count this down, so exact equality is right even
            // after a frame.
            EXPECT_EQ(PlayArea::timeLeft, c.time);
            EXPECT_EQ(tw->render_settings().skybox, m.Sky[static_cast<std::size_t>(c.sky)]);
            coins.insert(PlayArea::LVL_Coin);
        }
        // The set is sorted, so its first and last elements are the lowest and highest draw, and
        // checking those two covers all 200.
        EXPECT_EQ(*coins.begin() >= c.coin_min && *coins.rbegin() <= c.coin_max, true) << c.level;
        // The narrowest range here, 250 to 299, holds 50 values, so more than 20 different ones in
        // 200 draws is easily met by a real draw and impossible for a fixed number.
        EXPECT_GT(coins.size(), 20u) << "drawn, not fixed";
    }
}

TEST_F(LevelTriggersTest, EmptyCourseEntryStillSetsTheLevelAndOutOfRangeLevelsOnlyShowTheirCourse) {
    {
        TestWorld tw;
        auto& m = level_scene(tw, 3);
        // Level 3 uses index 2. The entry is emptied before the first frame, so the chooser meets
        // the null while starting and must still apply row 3: time 300 and at least 450 coins.
        m.Lvl_Track[2] = nullptr;
        tw.frames(1);
        EXPECT_EQ(PlayArea::timeLeft, 300);
        EXPECT_GE(PlayArea::LVL_Coin, 450);
    }
    TestWorld tw;
    // Level 11 has no table row, so these two marks must come through the start unchanged.
    PlayArea::timeLeft = 77;
    PlayArea::LVL_Coin = 5;
    auto& eleven = level_scene(tw, 11);
    // Level 11 looks at index 10, which needs an eleventh entry behind the ten that level_scene
    // made.
    engine::Object& extra = tw->create_object("Track 11");
    extra.set_active(false);
    eleven.Lvl_Track.push_back(&extra);
    tw.frames(1);
    EXPECT_TRUE(extra.active_self());
    EXPECT_EQ(PlayArea::timeLeft, 77);
    EXPECT_EQ(PlayArea::LVL_Coin, 5);
    EXPECT_EQ(tw->render_settings().skybox, nullptr);
}

TEST_F(LevelTriggersTest, GoalCountsOnceEveryWheelHasEnteredAtSomeTime) {
    engine::Object& pad = w->create_object("Goal");
    auto& goal = pad.add_component<game::LVL_Complete_CHK>();
    w.frames(1);
    // The car's own tag stands for no wheel: with it and three wheels entered, the level is still
    // open.
    goal.on_trigger_enter(tagged("Player"));
    goal.on_trigger_enter(tagged("FL_WHEEL"));
    goal.on_trigger_enter(tagged("FR_WHEEL"));
    goal.on_trigger_enter(tagged("RL_WHEEL"));
    w.frames(30);
    EXPECT_EQ(PlayArea::CHK_LEVEL_Complete, 0) << "three wheels are not enough";
    EXPECT_TRUE(engine::debug_log().contains("Trigger_Enter_3"));

    // The front wheels entered long ago and left; the last rear wheel completes it.
    goal.on_trigger_enter(tagged("RR_WHEEL"));
    w.frames(1);
    EXPECT_EQ(PlayArea::CHK_LEVEL_Complete, 1);
    // Completing lowers RR alone. The other three flags stay raised, so the state after completion
    // is not four true flags.
    EXPECT_FALSE(goal.RR);
    EXPECT_TRUE(goal.FL && goal.FR && goal.RL);
    EXPECT_TRUE(engine::debug_log().contains("Level... Completed...."));
}

TEST_F(LevelTriggersTest, FailureSurfaceRemovesBallsAndLosesTheLevelForAnythingElse) {
    engine::Object& water = w->create_object("Water");
    water.add_component<engine::BoxCollider>(Vec3{20, 1, 20}).set_is_trigger(true);
    water.add_component<game::Over_Collision>();

    engine::Object& ball = w->create_object("Ball");
    ball.set_tag("BALL");
    ball.transform().set_position({0, 3, 0});
    ball.add_component<engine::SphereCollider>(0.5f);
    ball.add_component<engine::Rigidbody>(20.0f);
    // The reference turns false once the ball is destroyed, which lets the test look after the
    // removal without touching a dead object.
    engine::Ref<engine::Object> ball_ref = &ball;
    // The ball's centre drops 2 units, from 3 to 1, before it touches the water's top at 0.5. At
    // ordinary gravity that takes about 0.64 s, well inside the run.
    w.run_for(1.5);
    EXPECT_FALSE(ball_ref);
    EXPECT_EQ(PlayArea::CHK_GameOver, 0);

    // A loose untagged prop, not only the car, loses the level; so does a solid hit.
    engine::Object& prop = w->create_object("Crate");
    prop.transform().set_position({3, 3, 0});
    prop.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
    prop.add_component<engine::Rigidbody>(5.0f);
    w.run_for(1.5);
    EXPECT_EQ(PlayArea::CHK_GameOver, 1);

    // Lowered again so that the last check can only be met by the rock, not by the crate's earlier
    // loss.
    PlayArea::CHK_GameOver = 0;
    engine::Object& rock = w->create_object("Rock");
    // This collider is left solid, so the component is reached through a collision here and
    // through a trigger in the water cases.
    rock.add_component<engine::BoxCollider>(Vec3{4, 1, 4});
    rock.add_component<game::Over_Collision>();
    engine::Object& car = w->create_object("Car");
    car.transform().set_position({30, 2, 0});
    car.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
    car.add_component<engine::Rigidbody>(5.0f);
    // The rock moves under the car before the next step runs. At x 30 it is clear of the water,
    // which ends at x 10.
    rock.transform().set_position({30, 0, 0});
    w.run_for(1.5);
    EXPECT_EQ(PlayArea::CHK_GameOver, 1);
}

TEST_F(LevelTriggersTest, CheckpointMovesTheResetMarkerForWhateverEntersIt) {
    // Nothing below hands this object to the checkpoint; its name is the only link between them.
    engine::Object& marker = w->create_object("CAR_RESET_POS");
    engine::Object& cp = w->create_object("Checkpoint");
    cp.transform().set_position({5, 0, 40});
    cp.transform().set_euler_angles({0, 30, 0});
    cp.add_component<engine::BoxCollider>(Vec3{10, 4, 2}).set_is_trigger(true);
    auto& point = cp.add_component<game::RESET_LAST_POINT>();

    // A rolling ball counts as much as a car.
    engine::Object& ball = w->create_object("Ball");
    ball.set_tag("BALL");
    ball.transform().set_position({5, 4, 40});
    ball.add_component<engine::SphereCollider>(0.5f);
    ball.add_component<engine::Rigidbody>(20.0f);
    // The trigger is 4 high around y 0, so its top is at 2 and the ball meets it after falling 1.5
    // units, in a little over half a second at ordinary gravity.
    w.run_for(1.0);
    EXPECT_TRUE(point.Col_Enter);
    // The marker takes the checkpoint's own position and heading, not those of the ball that set
    // it off.
    EXPECT_EQ(marker.transform().position(), (Vec3{5, 0, 40}));
    EXPECT_NEAR(marker.transform().euler_angles().y, 30, 1e-2f);
}

}  // namespace

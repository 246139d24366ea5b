// The ten shipped courses: each loads clean and builds into a place with its three start points
// side by side, its checkpoints, one goal pad that counts a car parked on it, and failure surfaces
// that catch a car leaving the course. A car resting at the start ends nothing.

#include <gtest/gtest.h>

#include <string>

#include "content/cars/car_factory.hpp"
#include "content/courses/course_builder.hpp"
#include "content/courses/course_reader.hpp"
#include "content/courses/road_path.hpp"
#include "content/prefabs/diamond_template.hpp"
#include "game/level/LVL_Complete_CHK.hpp"
#include "game/level/Over_Collision.hpp"
#include "game/level/PlayArea.hpp"
#include "game/level/RESET_LAST_POINT.hpp"
#include "game/props/Ball_Move_Start.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/collision.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace {

using content::CourseError;
using engine::Vec3;
using game::PlayArea;

class ShippedCourseTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        PlayArea::CHK_GameOver = 0;
        PlayArea::CHK_LEVEL_Complete = 0;
        prepared = content::prepare_course(GetParam());
        ASSERT_TRUE(prepared->ok()) << prepared->error;
        w->templates().add("Diamond", content::build_diamond_template);
    }
    void TearDown() override {
        PlayArea::CHK_GameOver = 0;
        PlayArea::CHK_LEVEL_Complete = 0;
    }
    // The course with a silent car `offset` metres right of the centre at a station.
    void build_with_car(float station, float offset) {
        content::build_course(w.world(), *prepared);
        content::CarOptions car;
        car.position = prepared->road.point(station, offset, 0.4f);
        car.heading = prepared->road.heading(station);
        content::build_car(w.world(), car);
    }
    testing_support::TestWorld w;
    std::unique_ptr<content::PreparedCourse> prepared;
};

TEST_P(ShippedCourseTest, LoadsCleanAndFitsItsLevel) {
    const content::Course& c = prepared->course;
    EXPECT_EQ(c.level, GetParam());
    EXPECT_EQ(c.id, content::course_id(GetParam()));
    EXPECT_GT(c.route.back().station, c.goal_station) << "the route reaches the goal pad";
    // Later levels are longer; every one fits well inside its time value at a gentle 30 km/h.
    const float seconds_at_30 = prepared->road.length() / (30 / 3.6f);
    EXPECT_LT(seconds_at_30, prepared->course.play.time * 0.75f);
}

TEST_P(ShippedCourseTest, BuildsItsStartPointsCheckpointsGoalAndHazard) {
    build_with_car(prepared->course.start_station, 0);
    w.frames(1);
    engine::Object* a = w->find("CAR_RESET_POS");
    engine::Object* b = w->find("CAR_RESET_POS_1");
    engine::Object* c = w->find("CAR_RESET_POS_2");
    ASSERT_TRUE(a && b && c);
    EXPECT_NEAR((b->transform().position() - a->transform().position()).length(), content::kStartSpacing, 1e-3f);
    EXPECT_NEAR((c->transform().position() - a->transform().position()).length(), content::kStartSpacing, 1e-3f);
    EXPECT_NEAR(b->transform().euler_angles().y, a->transform().euler_angles().y, 1e-2f);
    std::size_t checkpoints = 0;
    for (const auto& p : prepared->course.objects) checkpoints += p.prefab == "checkpoint";
    EXPECT_GE(checkpoints, 3u);
    // Checkpoint arches and the goal bay stand on ground, not on a bridge, a plank or over a gap.
    for (const auto& p : prepared->course.objects)
        if (p.prefab == "checkpoint" || p.prefab == "goal_pad") {
            const content::RoadSegment& seg = prepared->road.segment_at(p.station);
            EXPECT_GT(seg.verge, 0) << p.prefab << " at " << p.station << " stands on " << seg.piece->prefab;
        }
    EXPECT_EQ(w->find_all_components<game::RESET_LAST_POINT>().size(), checkpoints);
    EXPECT_EQ(w->find_all_components<game::LVL_Complete_CHK>().size(), 1u);
    EXPECT_GE(w->find_all_components<game::Over_Collision>().size(), 1u);

    // A car resting at the start stays there and loses nothing, while the obstacles go through
    // their cycles (poles sink and rise, blocks slide, hammers swing).
    w.run_for(7.0);
    EXPECT_EQ(PlayArea::CHK_GameOver, 0);
    EXPECT_EQ(PlayArea::CHK_LEVEL_Complete, 0);
    auto* car = w->find("Player Car");
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform().position().y, a->transform().position().y, 0.5f);
}

TEST_P(ShippedCourseTest, ACarParkedOnTheGoalPadCompletesTheLevel) {
    build_with_car(prepared->course.goal_station + 3.5f, 0);
    w.run_for(1.0);
    EXPECT_EQ(PlayArea::CHK_LEVEL_Complete, 1);
    EXPECT_EQ(PlayArea::CHK_GameOver, 0);
}

TEST_P(ShippedCourseTest, ACarOffTheCourseEndsTheLevel) {
    build_with_car(prepared->course.start_station + 30, 60);
    w.run_for(5.0);
    EXPECT_EQ(PlayArea::CHK_GameOver, 1);
}

// The courses with boulders on chutes and a barrel that sets them loose.
class CourseWithBallsTest : public ShippedCourseTest {};

TEST_P(CourseWithBallsTest, BallsSetLooseRollDownTheirChutesOntoTheRoad) {
    build_with_car(prepared->course.start_station, 0);
    // Nothing sets them loose while the car stays away.
    w.run_for(1.0);
    auto switches = w->find_all_components<game::Ball_Move_Start>();
    ASSERT_FALSE(switches.empty());
    // How far a point is from the road: its distance to the nearest centre-line point.
    auto from_road = [&](Vec3 p) {
        float nearest = 1e9f;
        for (float s = 0; s < prepared->road.length(); s += 1)
            nearest = std::min(nearest, (prepared->road.point(s) - p).length());
        return nearest;
    };
    for (game::Ball_Move_Start* release : switches) {
        ASSERT_FALSE(release->Ball.empty());
        std::vector<std::pair<engine::Ref<engine::Object>, float>> balls;
        for (const auto& b : release->Ball) {
            ASSERT_TRUE(b);
            balls.emplace_back(b, from_road(b->transform().position()));
            EXPECT_TRUE(b->get_component<engine::Rigidbody>()->is_kinematic()) << "it hangs still until released";
        }
        release->on_collision_enter(engine::Collision{});
        w.run_for(2.5);
        for (auto& [ball, before] : balls) {
            if (!ball) continue;  // it rolled over the road into the water
            EXPECT_LT(from_road(ball->transform().position()), before - 4) << ball->name() << " rolls towards the road";
        }
    }
}

// The courses with jumps.
class CourseWithJumpsTest : public ShippedCourseTest {};

TEST_P(CourseWithJumpsTest, ACarAtTheRouteSpeedClearsEveryGap) {
    content::build_course(w.world(), *prepared);
    int gaps = 0;
    for (const content::RoadSegment& seg : prepared->road.segments()) {
        if (seg.shape != content::PieceShape::Gap) continue;
        ++gaps;
        // The route's speed where the ramp begins, carried from 20 m before it.
        const float ramp = seg.start_station - 9;
        float kmh = 0;
        for (const content::RoutePoint& r : prepared->course.route)
            if (r.station <= ramp) kmh = r.speed;
        content::CarOptions options;
        options.name = "Jumper " + std::to_string(gaps);
        options.position = prepared->road.point(ramp - 20, 0, 0.4f);
        options.heading = prepared->road.heading(ramp - 20);
        auto& car = content::build_car(w.world(), options);
        w.frames(1);
        const Vec3 forward = car.object().transform().forward();
        car.object().get_component<engine::Rigidbody>()->set_velocity(forward * (kmh / 3.6f));
        w.run_for(3.0);
        const Vec3 landed = car.object().transform().position();
        const Vec3 far_side = prepared->road.point(seg.start_station + seg.length + 2);
        EXPECT_GT(engine::dot(landed - far_side, forward), 0)
            << "gap at " << seg.start_station << ", " << kmh << " km/h";
        EXPECT_EQ(PlayArea::CHK_GameOver, 0) << "gap at " << seg.start_station;
        w->destroy(car.object());
        w.frames(1);
    }
    EXPECT_GT(gaps, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedCourseTest, ::testing::Range(1, 11));
INSTANTIATE_TEST_SUITE_P(Levels, CourseWithJumpsTest, ::testing::Values(3, 5, 8, 10));
INSTANTIATE_TEST_SUITE_P(Levels, CourseWithBallsTest, ::testing::Values(5, 7, 9, 10));

}  // namespace

// Fair edges on the shipped courses: a car that runs wide on a straight or a bend meets a barrier
// at the end of the run-off instead of the water or the drop, a car on the kerb before a bridge is
// steered onto it, a checkpoint post does not stop a car that clips it, and the goal pad counts a
// car that arrives off the centre line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/cars/car_factory.hpp"
#include "content/courses/course_builder.hpp"
#include "content/courses/road_path.hpp"
#include "content/prefabs/diamond_template.hpp"
#include "game/level/PlayArea.hpp"
#include "game/level/RESET_LAST_POINT.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace {

using content::PieceShape;
using content::RoadSegment;
using engine::Vec3;
using game::PlayArea;

constexpr float kKerb = 0.8f;

class FairEdgesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        PlayArea::CHK_GameOver = 0;
        PlayArea::CHK_LEVEL_Complete = 0;
        prepared = content::prepare_course(GetParam());
        ASSERT_TRUE(prepared->ok()) << prepared->error;
        w->templates().add("Diamond", content::build_diamond_template);
        content::build_course(w.world(), *prepared);
    }
    void TearDown() override {
        PlayArea::CHK_GameOver = 0;
        PlayArea::CHK_LEVEL_Complete = 0;
    }
    // A silent car at a station and offset, turned `yaw` degrees off the road's heading, moving
    // that way at `kmh`.
    engine::Object& launch(float station, float offset, float yaw, float kmh) {
        content::CarOptions car;
        car.name = "Test Car " + std::to_string(++cars);
        car.position = prepared->road.point(station, offset, 0.4f);
        car.heading = prepared->road.heading(station) + yaw;
        engine::Object& o = content::build_car(w.world(), car).object();
        w.frames(1);
        o.get_component<engine::Rigidbody>()->set_velocity(o.transform().forward() * (kmh / 3.6f));
        return o;
    }
    void remove(engine::Object& car) {
        w->destroy(car);
        w.frames(1);
        PlayArea::CHK_GameOver = 0;
    }
    static bool ordinary(const RoadSegment& seg) {
        return seg.shape != PieceShape::Gap && seg.shape != PieceShape::Ramp && seg.shape != PieceShape::Landing &&
               seg.piece->prefab != "bridge" &&
               seg.piece->prefab != "plank";
    }
    testing_support::TestWorld w;
    std::unique_ptr<content::PreparedCourse> prepared;
    int cars = 0;
};

// Midway along every straight and bend, a car leaving the road at 30 degrees and 50 km/h over
// either kerb stays out of the water and the drop.
TEST_P(FairEdgesTest, ACarRunningWideMeetsABarrierNotTheWater) {
    int tried = 0;
    for (const RoadSegment& seg : prepared->road.segments()) {
        if (!ordinary(seg) || seg.length < 20) continue;
        const float station = seg.start_station + seg.length / 2;
        for (float side : {-1.0f, 1.0f}) {
            const float kerb = seg.width / 2 + (seg.kerbs ? kKerb : 0);
            engine::Object& car = launch(station, side * (kerb + 1), side * 30, 50);
            w.run_for(3.0);
            EXPECT_EQ(PlayArea::CHK_GameOver, 0)
                << "level " << GetParam() << ": off the " << (side < 0 ? "left" : "right") << " of the "
                << seg.piece->prefab << " at " << seg.start_station;
            remove(car);
            ++tried;
        }
    }
    EXPECT_GT(tried, 4);
}

// A car on the kerb or the verge heading along the road into a bridge narrower than its approach
// is turned onto the bridge (or stopped) by the guard rails, and stays dry.
TEST_P(FairEdgesTest, ACarBesideTheRoadBeforeABridgeStaysOutOfTheWater) {
    const auto& segs = prepared->road.segments();
    for (std::size_t i = 1; i < segs.size(); ++i) {
        const RoadSegment& bridge = segs[i];
        const RoadSegment& before = segs[i - 1];
        if (bridge.piece->prefab != "bridge" || !ordinary(before)) continue;
        const float approach = before.width / 2 + (before.kerbs ? kKerb : 0);
        for (float side : {-1.0f, 1.0f}) {
            engine::Object& car = launch(bridge.start_station - 20, side * (approach + 1.5f), 0, 40);
            w.run_for(3.0);
            EXPECT_EQ(PlayArea::CHK_GameOver, 0)
                << "level " << GetParam() << ": the " << (side < 0 ? "left" : "right") << " of the approach to the bridge at "
                << bridge.start_station;
            remove(car);
        }
    }
}

// A car driving straight at a checkpoint's post keeps nearly all its speed: the posts are soft.
// They also stand a car's width beyond the kerbs, so a car on the road does not meet them.
TEST_P(FairEdgesTest, ACarDrivingIntoACheckpointPostKeepsItsSpeed) {
    int posts = 0;
    for (game::RESET_LAST_POINT* arch : w->find_all_components<game::RESET_LAST_POINT>()) {
        const float station = [&] {
            float best = 0, near = 1e9f;
            for (const content::Placement& p : prepared->course.objects)
                if (p.prefab == "checkpoint") {
                    const float d = (prepared->road.point(p.station) - arch->object().transform().position()).length();
                    if (d < near) near = d, best = p.station;
                }
            return best;
        }();
        const RoadSegment& seg = prepared->road.segment_at(station);
        // Across the road as seen from above (a banked road's right also leans).
        const Vec3 centre = prepared->road.point(station);
        Vec3 right = prepared->road.point(station, 1) - centre;
        right.y = 0;
        right = right * (1 / right.length());
        for (engine::Object* post : arch->object().children()) {
            if (post->name() != "Post") continue;
            Vec3 from_centre = post->transform().position() - centre;
            from_centre.y = 0;
            const float offset = engine::dot(from_centre, right);
            EXPECT_GT(std::fabs(offset), seg.width / 2 + kKerb + 2.2f) << "level " << GetParam() << ": post at " << station;
            // From the same stretch of road as the arch (not a plank before it).
            const float from = std::max(seg.start_station + 0.5f, station - 8);
            engine::Object& car = launch(from, offset, 0, 45);
            w.run_for(1.0);
            const float kmh = car.get_component<engine::Rigidbody>()->velocity().length() * 3.6f;
            EXPECT_GT(kmh, 30) << "level " << GetParam() << ": checkpoint at " << station;
            remove(car);
            ++posts;
        }
    }
    EXPECT_GE(posts, 6);
}

// A car parked on the goal pad well off the centre line still completes the level.
TEST_P(FairEdgesTest, TheGoalCountsACarParkedOffTheCentreLine) {
    const float station = prepared->course.goal_station + 3.5f;
    const float offset = prepared->road.segment_at(station).width / 2 - 2.5f;
    launch(station, offset, 0, 0);
    w.run_for(1.0);
    EXPECT_EQ(PlayArea::CHK_LEVEL_Complete, 1) << "level " << GetParam() << ", " << offset << " m right of centre";
}

INSTANTIATE_TEST_SUITE_P(Levels, FairEdgesTest, ::testing::Range(1, 11));

}  // namespace

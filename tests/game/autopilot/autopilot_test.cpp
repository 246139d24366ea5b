// The autopilot told of a road by a plan alone, no course file: it holds the route's speed and line,
// slows for the bends the plan names, finds its place along the road, and times its pass of a
// block sliding across the road, at several frame times.

#include "game/autopilot/autopilot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/props/MoveObject_PlusRotate.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "support/test_car.hpp"
#include "support/test_world.hpp"

namespace {

using game::AutopilotPlan;

// A straight road along +z from the origin, 10 m wide, its stations its z; `bend` names a bend of
// that radius from 150 m to 250 m (the plan alone: the road itself stays straight).
AutopilotPlan straight_plan(float kmh, float line, float bend = 0) {
    AutopilotPlan plan;
    plan.length = 400;
    if (bend > 0) {
        plan.road.push_back({0, 150, 10, AutopilotPlan::Kind::Plain, 0, false});
        plan.road.push_back({150, 100, 10, AutopilotPlan::Kind::Bend, bend, false});
        plan.road.push_back({250, 150, 10, AutopilotPlan::Kind::Plain, 0, false});
    } else {
        plan.road.push_back({0, 400, 10, AutopilotPlan::Kind::Plain, 0, false});
    }
    plan.point = [](float station, float offset) { return engine::Vec3{offset, 0, station}; };
    plan.route = {{0, kmh, line}, {400, kmh, line}};
    plan.start_station = 5;
    return plan;
}

// A flat ground, the test car at the road's start heading along it, and the autopilot at its wheel.
struct Drive {
    Drive(float frame_seconds, AutopilotPlan plan) : w(frame_seconds) {
        w->service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::External;
        engine::Object& ground = w->create_object("Ground");
        ground.transform().set_position({0, -0.5f, 200});
        ground.add_component<engine::BoxCollider>(engine::Vec3{60, 1, 500});
        testing_support::TestCarOptions o;
        o.position = {0, 0.2f, 5};
        car = &testing_support::build_test_car(w.world(), o);
        pilot = &w->create_object("Autopilot").add_component<game::Autopilot>();
        pilot->car = car;
        pilot->follow(std::move(plan));
    }
    engine::Vec3 at() const { return car->object().transform().position(); }
    testing_support::TestWorld w;
    vehicle::VehicleController* car = nullptr;
    game::Autopilot* pilot = nullptr;
};

class AutopilotOnAPlan : public ::testing::TestWithParam<float> {};

TEST_P(AutopilotOnAPlan, HoldsTheRoutesSpeedAndLine) {
    Drive d(GetParam(), straight_plan(40, 2));
    d.w.run_for(12);
    EXPECT_NEAR(d.car->forward_speed(), 40, 4) << "km/h";
    EXPECT_NEAR(d.at().x, 2, 0.6) << "metres right of the centre line";
    EXPECT_NEAR(d.pilot->offset(), d.at().x, 0.05);
    EXPECT_NEAR(d.pilot->station(), d.at().z, 0.5) << "its place along the road";
    EXPECT_EQ(d.pilot->recoveries(), 0);
}

TEST_P(AutopilotOnAPlan, SlowsForABendThePlanNames) {
    // At 80 km/h the car reaches 150 m in under 10 s: through a 20 m bend it keeps to the speed the
    // bend allows, and without the bend in the plan to the route's speed.
    for (float bend : {0.0f, 20.0f}) {
        SCOPED_TRACE("bend radius " + std::to_string(bend));
        Drive d(GetParam(), straight_plan(80, 0, bend));
        float slowest = 1e9f, fastest = 0;
        while (d.w->time().time() < 40 && d.at().z < 245) {
            d.w.frames(1);
            if (d.pilot->station() > 160 && d.pilot->station() < 240) {
                slowest = std::min(slowest, d.car->forward_speed());
                fastest = std::max(fastest, d.car->forward_speed());
            }
        }
        ASSERT_GT(d.at().z, 240) << "it drives through";
        if (bend > 0)
            EXPECT_LT(fastest, std::sqrt(6.0f * bend) * 3.6f + 3) << "km/h: braked for the bend";
        else
            EXPECT_GT(slowest, 70) << "km/h: no bend, no braking";
    }
}

TEST_P(AutopilotOnAPlan, PassesABlockSlidingAcrossTheRoadWhileItsLaneIsClear) {
    // A block 3 m across and 1 m along the road slides between 3.5 m left and 3.5 m right of the
    // centre line at 100 m, 3 s each way: every lane is blocked some of each 6 s cycle, so the car
    // must wait, watch it for a cycle and time its pass. Starting 95 m back at 40 km/h, the passes
    // it weighs take longer than a cycle, so they look back across the cycle's start.
    for (float delay : {3.0f, 2.5f}) {
        SCOPED_TRACE("seconds each way " + std::to_string(delay));
        AutopilotPlan plan = straight_plan(40, 0);
        Drive d(GetParam(), plan);
        engine::Object& block = d.w->create_object("Block");
        block.transform().set_position({-3.5f, 1, 100});
        block.add_component<engine::BoxCollider>(engine::Vec3{3, 2, 1});
        auto& slide = block.add_component<game::MoveObject_PlusRotate>();
        slide.Distance = 7;
        slide.delay_Time = delay;
        float closest = 1e9f;
        while (d.w->time().time() < 60 && d.at().z < 115) {
            d.w.frames(1);
            // Beside the block (the car 2.4 m ahead of and behind its centre, the block 0.5 m deep),
            // the sideways gap between the car's centre and the block's.
            if (std::fabs(d.at().z - 100) < 2.9f)
                closest = std::min(closest, std::fabs(d.at().x - block.transform().position().x));
        }
        ASSERT_GT(d.at().z, 115) << "it gets past the block";
        // Half the block, half the car, and some of the room it leaves.
        EXPECT_GT(closest, 1.5f + 1.0f + 0.2f) << "metres between the car's centre and the block's as it passed";
        EXPECT_EQ(d.pilot->recoveries(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, AutopilotOnAPlan, ::testing::Values(1 / 30.0f, 1 / 60.0f, 1 / 144.0f));

}  // namespace

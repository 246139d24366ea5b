// The courses' jumps: a car taking a ramp at the speeds its course asks for there flies over the gap
// on a free-flight arc and comes down on the landing's slope under 5 g, with at most one hop; too
// slow it drops into the gap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/cars/car_factory.hpp"
#include "content/courses/course_builder.hpp"
#include "content/courses/course_reader.hpp"
#include "content/courses/road_path.hpp"
#include "content/prefabs/diamond_template.hpp"
#include "game/level/PlayArea.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/vehicle/load_probe.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;
using game::PlayArea;

struct Landing {
    bool flew = false, game_over = false;
    float air_s = 0, peak_g = 0;
    int hops = 0;
    float touchdown_station = 0;  // where the car's centre was at the first touchdown
};

struct JumpCase {
    int level;
    float frame_seconds;
};

class CourseJumpsTest : public ::testing::TestWithParam<JumpCase> {
protected:
    void SetUp() override {
        PlayArea::CHK_GameOver = 0;
        prepared = content::prepare_course(GetParam().level);
        ASSERT_TRUE(prepared->ok()) << prepared->error;
        w->templates().add("Diamond", content::build_diamond_template);
        content::build_course(w.world(), *prepared);
    }
    void TearDown() override { PlayArea::CHK_GameOver = 0; }

    // A car held at `kmh` up to the ramp that starts at `ramp`, then left to fly and land.
    // The landing's far end is `landed` metres past the ramp's start: the landing is over there.
    Landing jump(float ramp, float landed, float kmh) {
        Landing out;
        content::CarOptions options;
        options.name = "Jumper " + std::to_string(++cars);
        options.position = prepared->road.point(ramp - 30, 0, 0.4f);
        options.heading = prepared->road.heading(ramp - 30);
        auto& car = content::build_car(w.world(), options);
        vehicle::LoadProbe& load = car.object().add_component<vehicle::LoadProbe>();
        w.frames(1);
        auto* body = car.object().get_component<engine::Rigidbody>();
        const Vec3 forward = car.object().transform().forward();
        auto station = [&] { return engine::dot(car.object().transform().position() - prepared->road.point(ramp), forward); };
        auto grounded = [&] {
            for (vehicle::VehicleWheel* wh : car.wheels)
                if (wh && wh->has_collider() && wh->collider().is_grounded()) return true;
            return false;
        };
        // Held at the speed until the front wheels reach the ramp.
        while (station() < -1.5f) {
            body->set_velocity(forward * (kmh / 3.6f) + Vec3{0, body->velocity().y, 0});
            w.frames(1);
        }
        float took_off = -1, touchdown = -1;
        int air_frames = 0;
        for (int frame = 0; frame < static_cast<int>(4 / GetParam().frame_seconds); ++frame) {
            w.frames(1);
            const float t = static_cast<float>(w->time().time());
            const bool down = grounded();
            if (took_off < 0 && !down && station() > 0) {
                took_off = t;
                load.recording = true;
            }
            if (took_off < 0) continue;
            if (touchdown < 0 && down) {
                touchdown = t;
                out.flew = true;
                out.air_s = touchdown - took_off;
                out.touchdown_station = station();
            }
            if (touchdown >= 0) {
                if (!down) {
                    if (++air_frames == 2) ++out.hops;
                } else {
                    air_frames = 0;
                }
                // Until the car has rolled off the landing (or, past it, a few metres on from where it
                // came down), before whatever stands on the road beyond.
                if (station() > std::max(landed, out.touchdown_station) + 3 || t - touchdown > 2.5f) break;
            }
        }
        out.peak_g = load.peak_g;
        out.game_over = PlayArea::CHK_GameOver != 0;
        w->destroy(car.object());
        w.frames(1);
        PlayArea::CHK_GameOver = 0;
        return out;
    }
    // The route's speed where a ramp begins.
    float route_kmh(float ramp) const {
        float kmh = 0;
        for (const content::RoutePoint& r : prepared->course.route)
            if (r.station <= ramp) kmh = r.speed;
        return kmh;
    }

    testing_support::TestWorld w{GetParam().frame_seconds};
    std::unique_ptr<content::PreparedCourse> prepared;
    int cars = 0;
};

// Every jump of the course: its ramp, the gap and the landing beyond, with where the landing ends
// (metres past the ramp's start).
struct Jump {
    float ramp = 0, landing_start = 0, landing_end = 0;
};

std::vector<Jump> jumps_of(const content::RoadPath& road) {
    std::vector<Jump> out;
    const auto& segs = road.segments();
    for (std::size_t i = 0; i + 2 < segs.size(); ++i) {
        if (segs[i].shape != content::PieceShape::Ramp) continue;
        EXPECT_EQ(segs[i + 1].shape, content::PieceShape::Gap) << "ramp at " << segs[i].start_station;
        EXPECT_EQ(segs[i + 2].shape, content::PieceShape::Landing) << "ramp at " << segs[i].start_station;
        const float ramp = segs[i].start_station;
        out.push_back({ramp, segs[i + 2].start_station - ramp, segs[i + 2].start_station + segs[i + 2].length - ramp});
    }
    return out;
}

// At the route's speed and 5 km/h either side of it (how close a player holds it), the car clears
// the gap, touches down on the landing and lands under 5 g with at most one hop.
TEST_P(CourseJumpsTest, AtTheRouteSpeedTheCarLandsOnTheLandingUnderFiveG) {
    const std::vector<Jump> jumps = jumps_of(prepared->road);
    ASSERT_FALSE(jumps.empty());
    for (const Jump& j : jumps) {
        const float route = route_kmh(j.ramp);
        ASSERT_GT(route, 0);
        for (float kmh : {route - 5, route, route + 5}) {
            SCOPED_TRACE(testing::Message() << "ramp at " << j.ramp << ", " << kmh << " km/h");
            const Landing l = jump(j.ramp, j.landing_end, kmh);
            ASSERT_TRUE(l.flew);
            EXPECT_FALSE(l.game_over);
            EXPECT_GT(l.touchdown_station, j.landing_start);
            EXPECT_LT(l.touchdown_station, j.landing_end);
            EXPECT_LT(l.peak_g, 5.0f);
            EXPECT_GT(l.peak_g, 1.3f);
            EXPECT_LE(l.hops, 1);
        }
    }
}

// Taken far too slow the car drops short, into the gap or against the landing's face; far too fast
// it overshoots the landing onto the flat. Either way it lands hard or not at all.
TEST_P(CourseJumpsTest, FarOffTheRouteSpeedTheJumpGoesBadly) {
    for (const Jump& j : jumps_of(prepared->road)) {
        const float route = route_kmh(j.ramp);
        for (float kmh : {route - 20, route + 25}) {
            SCOPED_TRACE(testing::Message() << "ramp at " << j.ramp << ", " << kmh << " km/h");
            const Landing l = jump(j.ramp, j.landing_end, kmh);
            EXPECT_TRUE(l.game_over || l.peak_g > 8.0f) << l.peak_g << " g";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CourseJumpsTest,
                         ::testing::Values(JumpCase{3, 1.0f / 60}, JumpCase{5, 1.0f / 30}, JumpCase{8, 1.0f / 144},
                                           JumpCase{10, 1.0f / 60}, JumpCase{10, 1.0f / 20}),
                         [](const auto& p) {
                             return "Level" + std::to_string(p.param.level) + "_" +
                                    std::to_string(static_cast<int>(std::round(1 / p.param.frame_seconds))) + "fps";
                         });

}  // namespace

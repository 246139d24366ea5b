// The diamond pickup seen from the chase camera's place: the car drives through a coin marker on
// level 1, the diamond pays and bursts into small sparks, the marker goes, and at no frame does
// the marker or the burst cover more than a sliver of the car on a 1280x720 screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/cars/car_factory.hpp"
#include "content/courses/course_builder.hpp"
#include "content/courses/road_path.hpp"
#include "content/prefabs/diamond_template.hpp"
#include "game/level/PlayArea.hpp"
#include "game/props/Coin_Collect.hpp"
#include "game/props/Diamond_Collect.hpp"
#include "game/props/Pickup_Burst.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/particle_simulator.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;

// A rectangle on the screen, pixels.
struct Rect {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void add(float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    float area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
    float overlap(const Rect& o) const {
        return std::max(0.0f, std::min(x1, o.x1) - std::max(x0, o.x0)) *
               std::max(0.0f, std::min(y1, o.y1) - std::max(y0, o.y0));
    }
};

// A chase view: 6 m behind the car and 2.5 m up, looking at its roof; 60 degrees high, 1280x720.
struct View {
    Vec3 eye, forward, right, up;
    float scale = 360 / std::tan(30 * engine::kDegToRad);
    View(Vec3 car, Vec3 car_forward) {
        eye = car - car_forward * 6 + Vec3{0, 2.5f, 0};
        forward = (car + Vec3{0, 0.8f, 0} - eye).normalized();
        right = engine::cross(Vec3{0, 1, 0}, forward).normalized();
        up = engine::cross(forward, right);
    }
    float depth(Vec3 p) const { return engine::dot(p - eye, forward); }
    void project(Vec3 p, float& x, float& y) const {
        const float z = std::max(depth(p), 0.01f);
        x = 640 + engine::dot(p - eye, right) / z * scale;
        y = 360 - engine::dot(p - eye, up) / z * scale;
    }
};

TEST(PickupEffect, TheBurstAndTheMarkerNeverCoverTheCar) {
    game::PlayArea::CHK_GameOver = 0;
    testing_support::TestWorld w;
    w->templates().add("Diamond", content::build_diamond_template);
    auto prepared = content::prepare_course(1);
    ASSERT_TRUE(prepared->ok()) << prepared->error;
    content::build_course(w.world(), *prepared);
    // Level 1's first coin marker stands at 40 m, 2.5 m left of the centre.
    content::CarOptions options;
    options.position = prepared->road.point(22, -2.5f, 0.4f);
    options.heading = prepared->road.heading(22);
    engine::Object& car = content::build_car(w.world(), options).object();
    w.frames(1);
    const std::size_t markers = w->find_all_components<game::Coin_Collect>().size();
    const std::size_t diamonds = w->find_all_components<game::Diamond_Collect>().size();
    car.get_component<engine::Rigidbody>()->set_velocity(car.transform().forward() * 12.0f);

    engine::ParticleSimulator sparks;
    bool burst_seen = false;
    float worst = 0;
    for (int frame = 0; frame < 150; ++frame) {
        w.frames(1);
        sparks.update(w.world(), 1 / 60.0f);
        const engine::Transform& t = car.transform();
        const View view(t.position(), t.forward());
        Rect body;
        for (float x : {-0.95f, 0.95f})
            for (float y : {0.0f, 1.4f})
                for (float z : {-2.2f, 2.2f}) {
                    float sx, sy;
                    view.project(t.position() + t.right() * x + Vec3{0, y, 0} + t.forward() * z, sx, sy);
                    body.add(sx, sy);
                }
        const float car_depth = view.depth(t.position());
        // The share of the car's rectangle that sparks in front of it could hide (overlaps added up).
        float covered = 0;
        sparks.for_each([&](const engine::Particle& p) {
            burst_seen = true;
            const float z = view.depth(p.position);
            if (z <= 0.3f || z >= car_depth) return;
            float sx, sy;
            view.project(p.position, sx, sy);
            const float half = p.size / 2 / z * view.scale;
            Rect r;
            r.add(sx - half, sy - half);
            r.add(sx + half, sy + half);
            covered += r.overlap(body);
        });
        // A marker still standing between the camera and the car would hide it.
        for (game::Coin_Collect* marker : w->find_all_components<game::Coin_Collect>()) {
            const Vec3 at = marker->object().transform().position();
            if (view.depth(at) < car_depth - 1) {
                float sx, sy;
                view.project(at, sx, sy);
                EXPECT_FALSE(sx > body.x0 && sx < body.x1 && sy > body.y0 && sy < body.y1)
                    << "frame " << frame << ": a marker stands in front of the car";
            }
        }
        worst = std::max(worst, covered / body.area());
    }
    EXPECT_EQ(w->find_all_components<game::Diamond_Collect>().size(), diamonds - 1) << "the car took the diamond";
    EXPECT_EQ(w->find_all_components<game::Coin_Collect>().size(), markers - 1) << "its marker went with it";
    EXPECT_TRUE(burst_seen);
    EXPECT_LT(worst, 0.08f);
    EXPECT_EQ(w->find_all_components<game::Pickup_Burst>().size(), 0u) << "the burst takes itself away";
    EXPECT_EQ(game::PlayArea::CHK_GameOver, 0);
}

}  // namespace

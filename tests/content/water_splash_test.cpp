// A splash at the water's edge: a car that falls into level 1's lake throws up one burst of spray
// at the surface where it went in (and the level still ends); the spray clears away.

#include <gtest/gtest.h>

#include "content/cars/car_factory.hpp"
#include "content/courses/course_builder.hpp"
#include "content/courses/road_path.hpp"
#include "content/prefabs/diamond_template.hpp"
#include "game/level/PlayArea.hpp"
#include "game/props/Water_Splash.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/render/particle_simulator.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;

TEST(WaterSplash, ACarFallingInThrowsUpSprayAtTheSurface) {
    game::PlayArea::CHK_GameOver = 0;
    testing_support::TestWorld w;
    w->templates().add("Diamond", content::build_diamond_template);
    auto prepared = content::prepare_course(1);
    ASSERT_TRUE(prepared->ok()) << prepared->error;
    content::build_course(w.world(), *prepared);
    const float surface = prepared->course.look.hazard_height;
    // Over the lake, well past the verge, a few metres up.
    content::CarOptions options;
    options.position = prepared->road.point(60, 60, 0) + Vec3{0, 3, 0};
    options.position.y = surface + 3;
    content::build_car(w.world(), options);
    engine::ParticleSimulator spray;
    std::size_t most = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        w.frames(1);
        spray.update(w.world(), 1 / 60.0f);
        most = std::max(most, spray.live_count());
        spray.for_each([&](const engine::Particle& p) {
            if (p.age < 0.05f) lowest = std::min(lowest, p.position.y), highest = std::max(highest, p.position.y);
        });
    }
    EXPECT_EQ(game::PlayArea::CHK_GameOver, 1) << "the water still ends the level";
    // One burst for the whole car, however many colliders it has.
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, static_cast<std::size_t>(game::Water_Splash::kDrops));
    EXPECT_NEAR(lowest, surface, 0.5f);
    EXPECT_NEAR(highest, surface, 0.5f);
    w.run_for(2.0);
    EXPECT_EQ(w->find("Splash"), nullptr) << "the spray clears away";
    game::PlayArea::CHK_GameOver = 0;
}

}  // namespace

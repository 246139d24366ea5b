// The physics benchmark's bare Bullet twin holds what the engine holds: built from the busiest
// course with crates dropped on its road at a start point, both count the same bodies and shapes,
// and after 120 and 600 steps side by side the same touching pairs and the same pairs tested. The
// car stays out: its wheels differ by design (bench/bare_bullet_world.hpp says how).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/bare_bullet_world.hpp"
#include "platform/engine/physics/box_collider.hpp"

namespace {

// One start point's crates a run: with all twelve in one world, the two solvers' different
// visiting orders can settle one crate against another stretch of scenery in one world and not the
// other, which says nothing about what either world costs.
class BareTwin : public ::testing::TestWithParam<const char*> {};

TEST_P(BareTwin, HoldsAndMeetsWhatTheEngineDoesOnTheBusiestCourse) {
    bench::Course course(false);
    ASSERT_NE(course.physics, nullptr);
    ASSERT_FALSE(course.movers.empty());
    // Crates a little above the road at a start point, falling from the first step in both.
    int crates = 0;
    std::vector<std::pair<engine::Object*, engine::Vec3>> dropped;
    for (const char* name : {GetParam()}) {
        engine::Object* start = course.world.find(name);
        ASSERT_NE(start, nullptr) << name;
        for (int i = 0; i < 4; ++i) {
            engine::Object& crate = course.world.create_object("Crate");
            const engine::Vec3 at =
                start->transform().position() + engine::Vec3{2.5f * static_cast<float>(i) - 3.75f, 1.5f, 0};
            crate.transform().set_position(at);
            dropped.emplace_back(&crate, at);
            crate.add_component<engine::BoxCollider>(engine::Vec3{1, 1, 1});
            crate.add_component<engine::Rigidbody>(30.0f);
            ++crates;
        }
    }
    // One frame wakes them in the engine; then they start again from where they were put, at rest.
    course.world.step_frame();
    for (auto& [crate, at] : dropped) {
        crate->transform().set_position(at);
        crate->transform().set_rotation({});
        crate->get_component<engine::Rigidbody>()->set_velocity({});
        crate->get_component<engine::Rigidbody>()->set_angular_velocity({});
    }
    bench::BareCourse twin(course);
    twin.dispatcher.count_pairs();
    EXPECT_GE(twin.loose, static_cast<std::size_t>(crates));
    EXPECT_EQ(twin.bodies, course.physics->body_count());
    EXPECT_EQ(twin.leaf_shapes, course.physics->collider_count());
    EXPECT_GT(twin.fixed, 100u);
    EXPECT_GT(twin.triggers, 0u);
    for (std::size_t i = 0; i < twin.movers.size(); ++i) EXPECT_NE(twin.movers[i], nullptr) << "mover " << i;

    bench::EngineCourse engine(course);
    for (int step = 1; step <= 600; ++step) {
        engine.step();
        twin.step();
        if (step != 120 && step != 600) continue;
        const double contacts = twin.contacts();
        const double engine_contacts = static_cast<double>(course.physics->contact_count());
        const double tested = static_cast<double>(twin.dispatcher.tested);
        const double engine_tested = static_cast<double>(course.physics->pairs_tested());
        EXPECT_GE(contacts, crates) << "after " << step << " steps: every crate rests on the road";
        EXPECT_EQ(contacts, engine_contacts) << "after " << step << " steps";
        // Awake after 120 steps, each crate tested against the road pieces under it; all asleep
        // after 600, when neither tests a pair.
        if (step == 120) {
            EXPECT_GT(tested, 0) << "the falling crates are tested against the road";
        }
        EXPECT_EQ(tested, engine_tested) << "after " << step << " steps";
    }
}

INSTANTIATE_TEST_SUITE_P(StartPoints, BareTwin,
                         ::testing::Values("CAR_RESET_POS", "CAR_RESET_POS_1", "CAR_RESET_POS_2"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace

// A rigid body as code driving it through the engine sees it: its pose in the simulation, how an
// impulse at a point moves it, and falling asleep at rest.

#include "platform/engine/physics/rigidbody.hpp"

#include <gtest/gtest.h>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;
using testing_support::TestWorld;

void expect_near(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class RigidbodyTest : public ::testing::Test {
protected:
    // A 2 m cube of 8 kg, turned a quarter about the up axis, floating without gravity.
    engine::Rigidbody& cube(Vec3 at) {
        engine::Object& o = w->create_object("Cube");
        o.transform().set_position(at);
        o.transform().set_euler_angles({0, 90, 0});
        o.add_component<engine::BoxCollider>(Vec3{2, 2, 2});
        auto& rb = o.add_component<engine::Rigidbody>(8.0f);
        rb.set_use_gravity(false);
        return rb;
    }
    TestWorld w;
};

TEST_F(RigidbodyTest, PoseAndPointImpulsesFollowTheSimulation) {
    auto& rb = cube({0, 5, 0});
    rb.set_center_of_mass({0, 0.5f, 0});
    w.frames(1);
    ASSERT_TRUE(rb.in_world());
    const engine::Transform& t = rb.object().transform();
    expect_near(rb.direction_to_world({0, 0, 1}), t.forward(), 1e-5f);
    expect_near(rb.world_center_of_mass(), t.position() + Vec3{0, 0.5f, 0}, 1e-5f);
    expect_near(rb.point_from_center_of_mass({0, 0, 1}), rb.world_center_of_mass() + t.forward(), 1e-5f);

    // At the centre of mass only the mass counts; a metre off it, sideways, the turn adds r^2 / I,
    // with I = m (2^2 + 2^2) / 12 for the cube.
    const Vec3 com = rb.world_center_of_mass();
    const Vec3 side = t.right();
    EXPECT_NEAR(rb.inverse_mass_at(com, t.forward()), 1 / 8.0f, 1e-4f);
    const Vec3 off = com + side;
    EXPECT_NEAR(rb.inverse_mass_at(off, t.forward()), 1 / 8.0f + 1 / (8.0f * 8 / 12), 1e-3f);

    // An impulse there changes the velocity there by exactly that much, at once.
    rb.add_force_at_position(t.forward() * 2.0f, off, engine::ForceMode::Impulse);
    EXPECT_NEAR(engine::dot(rb.point_velocity(off), t.forward()), 2.0f * rb.inverse_mass_at(off, t.forward()), 1e-4f);
    EXPECT_NEAR(engine::dot(rb.velocity(), t.forward()), 2.0f / 8, 1e-4f);
    EXPECT_GT(rb.angular_velocity().length(), 0.1f) << "off the centre it turns too";

    // Kinematic bodies take no impulse.
    rb.set_is_kinematic(true);
    w.frames(1);
    EXPECT_EQ(rb.inverse_mass_at(com, t.forward()), 0.0f);
}

TEST_F(RigidbodyTest, BodiesAtRestFallAsleepAndWakeWhenPushed) {
    engine::Object& ground = w->create_object("Ground");
    ground.transform().set_position({0, -0.5f, 0});
    ground.add_component<engine::BoxCollider>(Vec3{20, 1, 20});
    auto& rb = cube({0, 1.2f, 0});
    rb.set_use_gravity(true);
    w.run_for(1.0);
    EXPECT_FALSE(rb.is_sleeping()) << "still settling";
    w.run_for(3.0);
    EXPECT_TRUE(rb.is_sleeping());
    rb.add_force({0, 0, 80}, engine::ForceMode::Impulse);
    EXPECT_FALSE(rb.is_sleeping());
    w.frames(2);
    EXPECT_GT(rb.velocity().z, 1.0f);
}

}  // namespace

namespace {

// A kinematic lift standing still sleeps, and so does the crate on it; lifted, it wakes and the
// crate rides up on it, at any frame rate.
class StillKinematicBodies : public ::testing::TestWithParam<float> {};

TEST_P(StillKinematicBodies, SleepAndWakeWhenMovedCarryingWhatRestsOnThem) {
    testing_support::TestWorld w(GetParam());
    engine::Object& ground = w->create_object("Ground");
    ground.transform().set_position({0, -0.5f, 0});
    ground.add_component<engine::BoxCollider>(engine::Vec3{50, 1, 50});
    engine::Object& lift = w->create_object("Lift");
    lift.transform().set_position({0, 0.25f, 0});
    lift.add_component<engine::BoxCollider>(engine::Vec3{4, 0.5f, 4});
    auto& lift_body = lift.add_component<engine::Rigidbody>(200.0f);
    lift_body.set_is_kinematic(true);
    engine::Object& crate = w->create_object("Crate");
    crate.transform().set_position({0, 1.0f, 0});
    crate.add_component<engine::BoxCollider>(engine::Vec3{1, 1, 1});
    auto& crate_body = crate.add_component<engine::Rigidbody>(20.0f);
    w.run_for(6.0);
    EXPECT_TRUE(lift_body.is_sleeping());
    EXPECT_TRUE(crate_body.is_sleeping());
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
    // Up at a quarter metre a second for two seconds.
    const double end = w->time().time() + 2.0;
    while (w->time().time() + 1e-9 < end) {
        lift.transform().translate({0, w->time().delta_time() * 0.25f, 0});
        w.frames(1);
    }
    EXPECT_FALSE(lift_body.is_sleeping());
    EXPECT_NEAR(lift.transform().position().y, 0.75f, 0.02f);
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.1f) << "carried up on the lift";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, StillKinematicBodies, ::testing::Values(1.0f / 30, 1.0f / 60, 1.0f / 144));

}  // namespace

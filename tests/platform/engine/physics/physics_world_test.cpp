// The scene's physics: falling and resting bodies, trigger and collision entries once per entry,
// kinematic bodies, removal on deactivation, and the time scale.

#include "platform/engine/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/random.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/collision.hpp"
#include "platform/engine/physics/mesh_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/physics/sphere_collider.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/vehicle/wheel_collider.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;
using testing_support::TestWorld;

// Counts what reaches its object.
struct Listener : engine::Component {
    // Names are kept in order of arrival, so a test can check both how often something entered and
    // what it was.
    std::vector<std::string> triggers, collisions;
    float last_impact = 0;
    void on_trigger_enter(engine::Collider& other) override { triggers.push_back(other.object().name()); }
    void on_collision_enter(const engine::Collision& c) override {
        collisions.push_back(c.object().name());
        last_impact = c.relative_velocity.length();
    }
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Both forms put the surface at y = 0: the box is 1 m thick and centred at -0.5, while the
    // mesh plane stays at the origin. Neither gets a Rigidbody, so the ground is fixed scenery and
    // does not add to body_count().
    engine::Object& ground(bool mesh = false) {
        engine::Object& g = w->create_object("Ground");
        if (mesh) {
            g.add_component<engine::MeshCollider>(engine::mesh_factory::plane(100, 100));
        } else {
            g.transform().set_position({0, -0.5f, 0});
            g.add_component<engine::BoxCollider>(Vec3{100, 1, 100});
        }
        return g;
    }
    // With the default radius a ball at rest on the ground has its centre at y = 0.5, the height
    // the tests compare against.
    engine::Object& ball(const std::string& name, Vec3 at, float radius = 0.5f) {
        engine::Object& b = w->create_object(name);
        b.transform().set_position(at);
        b.add_component<engine::SphereCollider>(radius);
        b.add_component<engine::Rigidbody>(2.0f);
        return b;
    }
    TestWorld w;
};

TEST_F(PhysicsWorldTest, BodiesFallAndComeToRestOnGround) {
    for (bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "mesh ground" : "box ground");
        engine::Object& g = ground(mesh);
        engine::Object& b = ball("Ball", {0, 5, 0});
        w.run_for(0.5);
        // With gravity near 9.8, half a second of free fall covers about 1.2 m, which takes the
        // ball from 5 to roughly 3.8.
        EXPECT_LT(b.transform().position().y, 4.0f) << "falls";
        w.run_for(3.0);
        EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
        EXPECT_LT(b.get_component<engine::Rigidbody>()->velocity().length(), 0.05f);
        // Both objects go before the next round, otherwise the mesh round would also find the box
        // ground and a second ball. The frame lets the removal be carried through.
        w->destroy(g);
        w->destroy(b);
        w.frames(1);
    }
}

TEST_F(PhysicsWorldTest, CollisionEnterReachesBothSidesOncePerContact) {
    ground();
    engine::Object& b = ball("Ball", {0, 3, 0});
    auto& on_ball = b.add_component<Listener>();
    auto& on_ground = w->find("Ground")->add_component<Listener>();
    w.run_for(3.0);
    // The ball goes on lying on the ground for the rest of the three seconds, so a count of one
    // shows that a lasting contact is not reported again at every step. The ASSERT also guards the
    // index below.
    ASSERT_EQ(on_ball.collisions.size(), 1u);
    EXPECT_EQ(on_ball.collisions[0], "Ground");
    // The ball's underside drops 2.5 m, which gives about 7 m/s at a gravity of 9.8. The bound of
    // 5 leaves room for the step size and still rules out a velocity read after the impact.
    EXPECT_GT(on_ball.last_impact, 5.0f);
    ASSERT_EQ(on_ground.collisions.size(), 1u);
    EXPECT_EQ(on_ground.collisions[0], "Ball");
    // Lifted and dropped again: a new contact.
    b.transform().set_position({0, 2, 0});
    w.run_for(2.0);
    EXPECT_EQ(on_ball.collisions.size(), 2u);
}

TEST_F(PhysicsWorldTest, TriggersReportEntriesOfBodiesAndWheelSensorsOnce) {
    ground();
    engine::Object& pad = w->create_object("Pad");
    // The pad fills y from 0 to 1, so the ball comes to rest inside it. It enters once and stays,
    // which must give one entry and not one per step.
    pad.transform().set_position({0, 0.5f, 0});
    pad.add_component<engine::BoxCollider>(Vec3{4, 1, 4}).set_is_trigger(true);
    auto& on_pad = pad.add_component<Listener>();
    engine::Object& b = ball("Ball", {0, 4, 0});
    auto& on_ball = b.add_component<Listener>();
    // A wheel riding on a carried frame: kinematic body with a sensor child.
    engine::Object& frame = w->create_object("Frame");
    // The pad reaches only to x = 2, so at x = 10 the wheel starts well outside and cannot add an
    // entry to the first check.
    frame.transform().set_position({10, 0.5f, 0});
    frame.add_component<engine::Rigidbody>(10.0f).set_is_kinematic(true);
    engine::Object& wheel = w->create_object("Wheel", &frame);
    wheel.set_tag("FL_WHEEL");
    // The wheel has no Rigidbody of its own; the one on its parent frame moves it. The entry must
    // still name the wheel and not the frame, as the last checks show.
    wheel.add_component<vehicle::WheelCollider>();
    w.run_for(3.0);
    EXPECT_EQ(on_pad.triggers, std::vector<std::string>{"Ball"});
    EXPECT_EQ(on_ball.triggers, std::vector<std::string>{"Pad"});
    EXPECT_TRUE(on_pad.collisions.empty()) << "triggers do not collide";
    // On a solid pad the ball would rest with its centre at 1.5, so anything under 1 means that it
    // passed through.
    EXPECT_EQ(b.transform().position().y < 1.0f, true) << "falls through the trigger";
    // The frame is put straight into the pad without sweeping through the space between. An
    // overlap that begins this way must count as an entry too.
    frame.transform().set_position({0, 0.5f, 0});
    w.run_for(0.5);
    ASSERT_EQ(on_pad.triggers.size(), 2u);
    EXPECT_EQ(on_pad.triggers[1], "Wheel");
    EXPECT_EQ(w->find(on_pad.triggers[1])->tag(), "FL_WHEEL");
}

TEST_F(PhysicsWorldTest, KinematicBodiesHoldUntilSwitchedToSimulated) {
    ground();
    engine::Object& pole = w->create_object("Pole");
    pole.transform().set_position({0, 3, 0});
    // The pole is 3 m tall and centred at 3, so its foot hangs 1.5 m above the ground. Once
    // released it can sink until its centre is at about 1.5, which the bound of 2 at the end
    // allows for.
    pole.add_component<engine::BoxCollider>(Vec3{0.3f, 3, 0.3f});
    auto& rb = pole.add_component<engine::Rigidbody>(50.0f);
    rb.set_is_kinematic(true);
    w.run_for(1.0);
    EXPECT_FLOAT_EQ(pole.transform().position().y, 3);
    rb.set_is_kinematic(false);
    w.run_for(1.0);
    EXPECT_LT(pole.transform().position().y, 2.0f);
}

TEST_F(PhysicsWorldTest, DeactivatingOrDestroyingRemovesBodies) {
    ground();
    engine::Object& b = ball("Ball", {0, 5, 0});
    w.frames(2);
    auto* physics = engine::PhysicsWorld::of(w.world());
    ASSERT_NE(physics, nullptr);
    // Only the ball has a Rigidbody. The ground counts as a collider, which is why
    // collider_count() is still 1 after the ball is gone.
    EXPECT_EQ(physics->body_count(), 1u);
    b.set_active(false);
    // No frame runs between the two lines: deactivating must take the body out at once, not at the
    // next step.
    EXPECT_EQ(physics->body_count(), 0u);
    float y = b.transform().position().y;
    w.run_for(1.0);
    EXPECT_FLOAT_EQ(b.transform().position().y, y) << "an inactive body stays put";
    b.set_active(true);
    w.run_for(1.0);
    EXPECT_LT(b.transform().position().y, y);
    w->destroy(b);
    // Unlike deactivation above, destruction is given a frame before the counts are read.
    w.frames(1);
    EXPECT_EQ(physics->body_count(), 0u);
    EXPECT_EQ(physics->collider_count(), 1u);
}

TEST_F(PhysicsWorldTest, TimeScaleZeroStopsThePhysics) {
    ground();
    engine::Object& b = ball("Ball", {0, 5, 0});
    // These frames get the ball moving first, so that the zero time scale has to hold a body that
    // already has speed, not one still waiting to fall.
    w.frames(5);
    float y = b.transform().position().y;
    w->time().set_time_scale(0);
    w.frames(60);
    EXPECT_FLOAT_EQ(b.transform().position().y, y);
    w->time().set_time_scale(1);
    w.frames(10);
    EXPECT_LT(b.transform().position().y, y);
}

TEST_F(PhysicsWorldTest, RaycastsFindSolidsAndSkipTriggersAndOneBody) {
    ground();
    engine::Object& pad = w->create_object("Pad");
    // From above, the ray passes the pad (top at 2.1), the ball (top at 1.5) and the ground (at
    // 0). Each call must therefore pass over something nearer than the thing it reports.
    pad.transform().set_position({0, 2, 0});
    pad.add_component<engine::BoxCollider>(Vec3{2, 0.2f, 2}).set_is_trigger(true);
    engine::Object& b = ball("Ball", {0, 1, 0});
    // Kinematic, so the ball is still exactly at y = 1 after the frame that brings the colliders
    // into the physics.
    b.get_component<engine::Rigidbody>()->set_is_kinematic(true);
    w.frames(1);
    auto& physics = *engine::PhysicsWorld::of(w.world());
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(&hit.collider->object(), &b);
    EXPECT_NEAR(hit.point.y, 1.5f, 0.01f);
    // With the ball's body ignored, the same ray goes on to the ground, 5 m below its start.
    ASSERT_TRUE(physics.raycast({0, 5, 0}, {0, -1, 0}, 10, hit, b.get_component<engine::Rigidbody>()));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
    EXPECT_NEAR(hit.distance, 5.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, WheelRaysMeetALargeSlabEverywhereExactly) {
    // A wheel's ray: from its mount, radius and travel long. Slabs as the levels lay them: square,
    // long and turned.
    struct Slab {
        Vec3 size, at;
        float yaw;
    };
    const float kRay = 0.54f;
    auto& physics = engine::PhysicsWorld::ensure(w.world());
    for (const Slab& s : {Slab{{400, 1, 400}, {0, -0.5f, 0}, 0}, Slab{{400, 1, 4000}, {30, -0.5f, -1500}, 0},
                          Slab{{400, 1, 400}, {-20, -0.5f, 40}, 30}}) {
        // The sum only serves as a label that differs for each slab: 400, 4000 and 430.
        SCOPED_TRACE(s.size.z + s.yaw);
        engine::Object& slab = w->create_object("Slab");
        slab.transform().set_position(s.at);
        slab.transform().set_euler_angles({0, s.yaw, 0});
        slab.add_component<engine::BoxCollider>(s.size);
        w.frames(1);
        const engine::Transform& t = slab.transform();
        int tested = 0, missed = 0, off = 0;
        // The heights run from the full length of the ray, where the hit lies right at its end,
        // down to a millimetre above the slab. The grid has 56 or 57 places a side, depending on
        // float rounding, so the four heights give at least 4 * 56 * 56 = 12544 rays, above the
        // 12000 asked for below.
        for (float h : {0.54f, 0.3f, 0.05f, 0.001f})
            for (float u = -0.49f; u <= 0.49f; u += 0.0175f)
                for (float v = -0.49f; v <= 0.49f; v += 0.0175f) {
                    // In the slab's own space 0.5 is the top of its 1 m thickness, and u and v
                    // stop just short of the edges at 0.5. Going through the transform keeps the
                    // points on the slab when it is turned or off centre.
                    Vec3 on_top = t.transform_point({u * s.size.x, 0.5f, v * s.size.z});
                    engine::RaycastHit hit;
                    ++tested;
                    if (!physics.raycast(on_top + Vec3{0, h, 0}, {0, -1, 0}, kRay, hit)) {
                        ++missed;
                        continue;
                    }
                    // The ray starts h above the surface and points straight down, so its distance
                    // must be h within a millimetre. A normal with y of 0.9999 is tilted by less
                    // than one degree.
                    if (std::fabs(hit.distance - h) > 1e-3f || hit.normal.y < 0.9999f ||
                        hit.collider->object().name() != "Slab")
                        ++off;
                }
        EXPECT_GT(tested, 12000);
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(off, 0) << "hit at the wrong height, tilt or thing";

        // From the side, a ray meets the side face; from inside, a ray does not meet the slab.
        engine::RaycastHit hit;
        // The start lies 10 m out from the middle of the left face, along the slab's own axis, so
        // the expected distance is 10 whatever the yaw.
        Vec3 side = t.transform_point({-0.5f * s.size.x, 0, 0}) - t.right() * 10.0f;
        ASSERT_TRUE(physics.raycast(side, t.right(), 20, hit));
        EXPECT_NEAR(hit.distance, 10, 1e-3f);
        EXPECT_GT(engine::dot(hit.normal, -t.right()), 0.9999f);
        // The ray runs from 0.3 to -0.2 in a slab that spans -0.5 to 0.5, so it starts and ends
        // inside.
        EXPECT_FALSE(physics.raycast(t.transform_point({0, 0.3f, 0}), {0, -1, 0}, 0.5f, hit));
        w->destroy(slab);
        w.frames(1);
    }
}

TEST_F(PhysicsWorldTest, MovingObstaclesAreNotTestedAgainstSceneryOrEachOtherButTriggersSeeThem) {
    ground();
    // Ten obstacles in a row, each overlapping the next, resting on the ground and crossing a wall.
    std::vector<engine::Object*> movers;
    for (int i = 0; i < 10; ++i) {
        engine::Object& m = w->create_object("Mover " + std::to_string(i));
        // The boxes are 2 m wide and 1.5 m apart, so neighbours overlap by half a metre. Their
        // undersides sit at y = 0, touching the ground.
        m.transform().set_position({static_cast<float>(i) * 1.5f, 0.5f, 0});
        m.add_component<engine::BoxCollider>(Vec3{2, 1, 2});
        m.add_component<engine::Rigidbody>(100.0f).set_is_kinematic(true);
        movers.push_back(&m);
    }
    engine::Object& wall = w->create_object("Wall");
    wall.transform().set_position({7, 0.5f, 0});
    wall.add_component<engine::BoxCollider>(Vec3{20, 1, 0.5f});
    // A pad ahead of the first obstacle only.
    engine::Object& pad = w->create_object("Pad");
    // The pad covers x from -0.9 to -0.3. The first obstacle covers -1 to 1 and the second starts
    // at 0.5, so only the first can meet it.
    pad.transform().set_position({-0.6f, 0.5f, 3});
    pad.add_component<engine::BoxCollider>(Vec3{0.6f, 1, 1}).set_is_trigger(true);
    auto& on_pad = pad.add_component<Listener>();
    auto& physics = engine::PhysicsWorld::ensure(w.world());
    for (int frame = 0; frame < 60; ++frame) {
        // They slide towards the pad; the first reaches it.
        for (engine::Object* m : movers) m->transform().translate({0, 0, 0.05f});
        w.frames(1);
        EXPECT_LE(physics.pairs_tested(), 1u) << "only the pad and the first obstacle, at frame " << frame;
    }
    EXPECT_EQ(physics.pairs_tested(), 1u);
    EXPECT_EQ(on_pad.triggers, std::vector<std::string>{"Mover 0"});
    EXPECT_TRUE(wall.get_component<Listener>() == nullptr);
}

TEST_F(PhysicsWorldTest, SleepingBodiesOnTheGroundCostNoTests) {
    ground();
    std::vector<engine::Rigidbody*> crates;
    for (int i = 0; i < 20; ++i) {
        engine::Object& c = w->create_object("Crate " + std::to_string(i));
        // Five columns and four rows, 2 m apart, leave a metre between the 1 m crates. No crate is
        // near another, so twenty crates make exactly twenty pairs, all with the ground.
        c.transform().set_position({static_cast<float>(i % 5) * 2, 0.5f, static_cast<float>(i / 5) * 2});
        c.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
        crates.push_back(&c.add_component<engine::Rigidbody>(30.0f));
    }
    auto& physics = engine::PhysicsWorld::ensure(w.world());
    w.frames(2);
    EXPECT_EQ(physics.pairs_tested(), 20u) << "each settling crate against the ground";
    w.run_for(4.0);
    // The zero below means something only if every crate is asleep, so one that is still awake
    // ends the test here.
    for (engine::Rigidbody* c : crates) ASSERT_TRUE(c->is_sleeping());
    EXPECT_EQ(physics.pairs_tested(), 0u);
    // A crate that is woken is tested again; the others sleep on.
    crates[7]->wake_up();
    w.frames(1);
    EXPECT_EQ(physics.pairs_tested(), 1u);
}

TEST_F(PhysicsWorldTest, FixedCollidersAreFoundWhereTheirObjectOrAParentMovedThem) {
    engine::Object& holder = w->create_object("Holder");
    engine::Object& shelf = w->create_object("Shelf", &holder);
    // The shelf is 0.2 m thick, so its top is at 3.1 while the holder stands at the origin.
    shelf.transform().set_local_position({0, 3, 0});
    shelf.add_component<engine::BoxCollider>(Vec3{2, 0.2f, 2});
    w.frames(1);
    auto& physics = *engine::PhysicsWorld::of(w.world());
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_NEAR(hit.point.y, 3.1f, 1e-4f);
    struct Move {
        engine::Object* moved;
        Vec3 by;
        Vec3 look_at;
    };
    // The parent moves, then the shelf itself, then the parent turns it over on its side.
    for (const Move& m : {Move{&holder, {10, 0, 0}, {10, 10, 0}}, Move{&shelf, {0, -1, 0}, {10, 10, 0}}}) {
        m.moved->transform().translate(m.by);
        w.frames(1);
        // A miss and a hit at 3 or lower both pass; what must not happen is the shelf still being
        // met at its old height over x = 0.
        EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20, hit) && hit.point.y > 3) << "gone from where it was";
        ASSERT_TRUE(physics.raycast(m.look_at, {0, -1, 0}, 20, hit));
        // Moving the holder sideways leaves the top at 3.1. Lowering the shelf by a metre then
        // brings it to 2.1.
        EXPECT_NEAR(hit.point.y, m.moved == &holder ? 3.1f : 2.1f, 1e-4f);
    }
    holder.transform().set_local_euler_angles({0, 0, 90});
    w.frames(1);
    // Turned a quarter about z, the shelf stands 2 m to the left of the holder, 0.2 m wide.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, 20, hit));
    // The holder is at x = 10 and the shelf is now 2 m from it, its local height of 3 less the
    // metre it was lowered. Half its thickness comes off as well, so the ray meets the near face
    // at 7.9.
    EXPECT_NEAR(hit.point.x, 10 - 2 - 0.1f, 1e-3f);
}

}  // namespace

namespace {

// What a step looks at of the scenery: only the objects written since the step before (or under a
// written parent), each once however often it was written, found where they were put.
struct MoveCase {
    const char* what;
    // Moves some of: the lone post, the holder of three posts, the kinematic block.
    std::function<void(engine::Object& post, engine::Object& holder, engine::Object& block)> move;
    // The number of collider poses the physics may read in all the frames after the move together,
    // not per frame.
    std::size_t looked_at;
    // Whether a ray straight down from above `ray_at` finds the top of what moved at top_y.
    bool ray;
    Vec3 ray_at;
    float top_y;
};

class StepLooksOnlyAtWhatMoved : public ::testing::TestWithParam<MoveCase> {};

TEST_P(StepLooksOnlyAtWhatMoved, AndFindsItWhereItWasPut) {
    // The counts must be the same at every frame rate, however the frame time relates to the
    // length of a physics step.
    for (float frame : {1.0f / 20, 1.0f / 60, 1.0f / 144}) {
        SCOPED_TRACE(frame);
        TestWorld w(frame);
        engine::Object& g = w->create_object("Ground");
        g.transform().set_position({0, -0.5f, 0});
        g.add_component<engine::BoxCollider>(Vec3{400, 1, 400});
        // Scenery that never moves: a hundred posts far off.
        for (int i = 0; i < 100; ++i) {
            engine::Object& p = w->create_object("Still " + std::to_string(i));
            // The posts stand at x = 100 and beyond, out of the way of the rays. If a step went
            // through all the scenery, these hundred would show up in the count at once.
            p.transform().set_position({100.0f + static_cast<float>(i % 10) * 3, 1, static_cast<float>(i / 10) * 3});
            p.add_component<engine::BoxCollider>(Vec3{1, 2, 1});
        }
        engine::Object& post = w->create_object("Post");
        post.transform().set_position({0, 1, 0});
        post.add_component<engine::BoxCollider>(Vec3{1, 2, 1});
        engine::Object& holder = w->create_object("Holder");
        holder.transform().set_position({-20, 0, 0});
        for (int i = 0; i < 3; ++i) {
            engine::Object& part = w->create_object("Part " + std::to_string(i), &holder);
            part.transform().set_local_position({static_cast<float>(i) * 3, 1, 10});
            part.add_component<engine::BoxCollider>(Vec3{1, 2, 1});
        }
        engine::Object& block = w->create_object("Block");
        block.transform().set_position({-40, 0.5f, 0});
        block.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
        block.add_component<engine::Rigidbody>(10.0f).set_is_kinematic(true);
        w.frames(3);
        auto& physics = *engine::PhysicsWorld::of(w.world());
        // poses_checked() is a running total, so the test works with differences. The first frames
        // take in the new colliders, and the total is noted only after them.
        const std::size_t before = physics.poses_checked();
        w.frames(2);
        EXPECT_EQ(physics.poses_checked(), before) << "nothing moved, nothing looked at";
        GetParam().move(post, holder, block);
        w.frames(3);
        // Three frames have passed since the move, yet each moved collider may count once: a write
        // is used up by the step that reads it.
        EXPECT_EQ(physics.poses_checked() - before, GetParam().looked_at);
        if (GetParam().ray) {
            engine::RaycastHit hit;
            ASSERT_TRUE(physics.raycast(GetParam().ray_at + Vec3{0, 20, 0}, {0, -1, 0}, 40, hit));
            EXPECT_NEAR(hit.point.y, GetParam().top_y, 1e-3f);
        }
    }
}

// The first row is the baseline: it moves nothing and casts no ray, so its last two values are not
// read.
INSTANTIATE_TEST_SUITE_P(
    Moves, StepLooksOnlyAtWhatMoved,
    ::testing::Values(MoveCase{"nothing", [](engine::Object&, engine::Object&, engine::Object&) {}, 0, false, {}, 0},
                      MoveCase{"the post, three times in one frame",
                               [](engine::Object& p, engine::Object&, engine::Object&) {
                                   // The centre ends at 1 + 0.5 = 1.5 and the post is 2 m tall, so
                                   // its top is at 2.5. A turn about the upright axis does not
                                   // change that.
                                   p.transform().set_position({0, 1, 10});
                                   p.transform().translate({0, 0.5f, 0});
                                   p.transform().set_local_euler_angles({0, 45, 0});
                               },
                               1,
                               true,
                               {0.01f, 0, 10},
                               2.5f},
                      MoveCase{"the holder, carrying three",
                               [](engine::Object&, engine::Object& h, engine::Object&) {
                                   // The holder goes from x = -20 to 0 and up by 1, which puts its
                                   // parts at x = 0, 3 and 6 with their tops at 3. The ray looks
                                   // for the middle one. The holder has no collider, so the count
                                   // is three, not four.
                                   h.transform().translate({20, 1, 0});
                               },
                               3,
                               true,
                               {3.01f, 0, 10},
                               3},
                      MoveCase{"the post, under the holder",
                               [](engine::Object& p, engine::Object& h, engine::Object&) {
                                   // The post's local place (0, 1, 0) becomes (50, 1, 0) in the
                                   // world, with its top at 2. The holder's own parts are at z =
                                   // 10, so the ray at z = 0 can meet the post but not them.
                                   h.transform().set_position({50, 0, 0});
                                   p.set_parent(&h);
                               },
                               // The holder's three and the post; the post keeps its local place, 50 m on.
                               4,
                               true,
                               {50.01f, 0, 0},
                               2},
                      MoveCase{"the block",
                               [](engine::Object&, engine::Object&, engine::Object& b) {
                                   // The block has a kinematic body, unlike the posts, so this row
                                   // covers moving bodies as well as fixed colliders. Its top
                                   // stays at 1.
                                   b.transform().set_position({0, 0.5f, 10});
                               },
                               1,
                               true,
                               {0.01f, 0, 10},
                               1}),
    [](const ::testing::TestParamInfo<MoveCase>& p) { return testing_support::param_name(p.param.what); });

TEST_F(PhysicsWorldTest, EntriesAreFollowedOnlyWhereSomeoneHearsThem) {
    ground();
    // Crates nobody hears, and one ball that hears its landing.
    for (int i = 0; i < 6; ++i) ball("Quiet " + std::to_string(i), {static_cast<float>(i) * 2 - 10, 1, 5});
    // The quiet balls lie 2 m apart in a row at z = 5, so no ball touches another and each has its
    // one contact with the ground.
    engine::Object& heard = ball("Heard", {0, 2, 0});
    auto& on_ball = heard.add_component<Listener>();
    w.run_for(2.0);
    auto& physics = *engine::PhysicsWorld::of(w.world());
    EXPECT_GE(physics.contact_count(), 7u) << "all of them rest on the ground";
    EXPECT_EQ(physics.contacts_followed(), 1u) << "only the heard ball's";
    EXPECT_EQ(on_ball.collisions, std::vector<std::string>{"Ground"});
    // A listener that joins a resting crate hears its contact begin.
    auto& late = w->find("Quiet 2")->add_component<Listener>();
    // A sleeping body is not tested against the ground, so the ball is woken to have its contact
    // looked at again now that it has a listener.
    w->find("Quiet 2")->get_component<engine::Rigidbody>()->wake_up();
    w.run_for(0.5);
    EXPECT_EQ(late.collisions, std::vector<std::string>{"Ground"});
    EXPECT_EQ(physics.contacts_followed(), 2u);
}

}  // namespace

namespace {

// What a raycast gave, to the bit.
struct RayResult {
    // Without a hit the rest keeps its defaults, and same() does not look at it.
    bool met = false;
    engine::RaycastHit hit;
};

bool same(const RayResult& a, const RayResult& b) {
    if (a.met != b.met) return false;
    if (!a.met) return true;
    // Comparing bytes allows no tolerance, and even tells 0.0 from -0.0. An area may change how
    // the colliders to test are found, but not the arithmetic of a hit.
    auto bits = [](Vec3 v, Vec3 u) { return std::memcmp(&v, &u, sizeof v) == 0; };
    return bits(a.hit.point, b.hit.point) && bits(a.hit.normal, b.hit.normal) &&
           std::memcmp(&a.hit.distance, &b.hit.distance, sizeof(float)) == 0 && a.hit.collider == b.hit.collider &&
           a.hit.rigidbody == b.hit.rigidbody;
}

}  // namespace

TEST_F(PhysicsWorldTest, RaysInAnOpenAreaMeetWhatTheyMeetAlone) {
    // A yard of everything a ray can meet: a slab, turned boxes, two boxes in the very same place
    // (the first one met must stay the one found), balls that fall and roll, a mesh, a trigger
    // (passed over) and a body the rays skip.
    ground();
    // The fixed seed lays out the same yard on every run, so a difference found once can be found
    // again.
    engine::Random random(2027);
    for (int i = 0; i < 24; ++i) {
        engine::Object& o = w->create_object("Box" + std::to_string(i));
        // Values in a braced list are worked out from left to right, so the draws keep their
        // order. Adding or moving a draw changes everything laid out after it.
        o.transform().set_position({random.range(-6.0f, 6.0f), random.range(0.0f, 2.0f), random.range(-6.0f, 6.0f)});
        o.transform().set_euler_angles({random.range(0.0f, 40.0f), random.range(0.0f, 360.0f), 0});
        o.add_component<engine::BoxCollider>(Vec3{random.range(0.3f, 2.0f), random.range(0.3f, 2.0f), random.range(0.3f, 2.0f)});
    }
    for (const char* name : {"Twin A", "Twin B"}) {
        engine::Object& o = w->create_object(name);
        // A ray meets both boxes at exactly the same distance, so the winner depends on the order
        // in which they are tested. That is the order an area could disturb.
        o.transform().set_position({1, 0.5f, 1});
        o.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
    }
    for (int i = 0; i < 8; ++i)
        ball("Ball" + std::to_string(i), {random.range(-5.0f, 5.0f), 3, random.range(-5.0f, 5.0f)});
    engine::Object& bump = w->create_object("Bump");
    bump.transform().set_position({-3, 0.2f, 3});
    bump.transform().set_euler_angles({15, 0, 10});
    bump.add_component<engine::MeshCollider>(engine::mesh_factory::plane(4, 4));
    engine::Object& pad = w->create_object("Pad");
    pad.transform().set_position({2, 1, -2});
    pad.add_component<engine::BoxCollider>(Vec3{3, 0.2f, 3}).set_is_trigger(true);
    engine::Object& skipped = ball("Skipped", {0, 4, 0}, 1.0f);
    // The balls get time to fall and spread. No frame runs after this, so the scene stands still
    // and the passes below can be compared.
    w.frames(30);
    auto& physics = *engine::PhysicsWorld::of(w.world());
    const engine::Rigidbody* skip = skipped.get_component<engine::Rigidbody>();

    struct Ray {
        Vec3 from, dir;
        float length;
        const engine::Rigidbody* ignore;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 3000; ++i) {
        // The direction is not scaled to length 1, and its height runs from -1 to 0.2, so most
        // rays point down to where the things are.
        Vec3 dir{random.range(-1.0f, 1.0f), random.range(-1.0f, 0.2f), random.range(-1.0f, 1.0f)};
        // Wheel rays are straight down; every tenth here is too.
        if (i % 10 == 0) dir = {0, -1, 0};
        // Starts reach 7 m out while the boxes are centred within 6, so some rays begin outside
        // the yard. Odd rays ignore the skipped ball; the straight-down ones all have even numbers
        // and so can meet it.
        rays.push_back({{random.range(-7.0f, 7.0f), random.range(0.0f, 4.0f), random.range(-7.0f, 7.0f)},
                        dir,
                        random.range(0.2f, 6.0f),
                        i % 2 ? skip : nullptr});
    }
    auto cast_all = [&] {
        std::vector<RayResult> out(rays.size());
        for (std::size_t i = 0; i < rays.size(); ++i)
            out[i].met = physics.raycast(rays[i].from, rays[i].dir, rays[i].length, out[i].hit, rays[i].ignore);
        return out;
    };
    // This is the reference, cast before any area is opened.
    const std::vector<RayResult> alone = cast_all();
    // Areas that hold every ray, some of them, and one that holds none.
    struct Area {
        Vec3 min, max;
    };
    // A ray starts within 7 m and reaches at most 6 m along an axis, so the first area holds them
    // all. In the second many cross the border, and the third is far from every ray. Where an area
    // does not cover a ray, the answer must still be the full one.
    for (const Area& a :
         {Area{{-20, -10, -20}, {20, 15, 20}}, Area{{-4, -1, -4}, {4, 5, 4}}, Area{{50, 0, 50}, {60, 5, 60}}}) {
        SCOPED_TRACE(a.min.x);
        physics.open_ray_area(a.min, a.max);
        const std::vector<RayResult> in_area = cast_all();
        // Closed before the next one opens, so that each pass is answered with its own area alone.
        physics.close_ray_area();
        int met = 0, differ = 0;
        for (std::size_t i = 0; i < rays.size(); ++i) {
            // A bool adds as 0 or 1. The count guards the comparison below: if most rays met
            // nothing, a difference of zero would prove little.
            met += alone[i].met;
            if (!same(alone[i], in_area[i])) ++differ;
        }
        EXPECT_GT(met, 1000) << "the rays should meet things";
        EXPECT_EQ(differ, 0);
    }
    // The twins: the same one is met with the area open as without.
    engine::RaycastHit twin_alone, twin_area;
    // The ray comes down over the twins' shared centre. The yard around them is random, so the
    // name check below makes sure that it was a twin that was met and not something lying on top.
    ASSERT_TRUE(physics.raycast({1, 3, 1}, {0, -1, 0}, 5, twin_alone));
    physics.open_ray_area({-2, -2, -2}, {4, 4, 4});
    ASSERT_TRUE(physics.raycast({1, 3, 1}, {0, -1, 0}, 5, twin_area));
    physics.close_ray_area();
    EXPECT_TRUE(twin_alone.collider->object().name().starts_with("Twin"));
    EXPECT_EQ(twin_area.collider, twin_alone.collider);
}

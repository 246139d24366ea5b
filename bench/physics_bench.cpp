// Physics and car costs: one 120 Hz physics step of a car among 300 awake crates, 300 sleeping
// crates or 280 static posts, each with 40 moving kinematic boxes, beside a bare Bullet world
// holding the same bodies; and one frame of the car's hooks and accessories.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bare_bullet_world.hpp"
#include "content/cars/car_factory.hpp"
#include "game/level/Vehicle_Hooks.hpp"
#include "game/props/Camra_NearClipping.hpp"
#include "game/props/Car_Spoiler_Animation.hpp"
#include "game/props/Steering_Rotate.hpp"
#include "game/props/Suspence.hpp"
#include "game/props/Wheel_Smoke_Manage.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/animation.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/vehicle/driver_animation.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace {

using engine::Vec3;

// Both twins advance by this same step, and the movers' phase is computed from it. The 600
// settling steps therefore cover 600 / 120 = 5 simulated seconds.
constexpr float kStep = 1.0f / 120.0f;
// Seconds of simulation before measuring: loose crates settle and, where allowed, fall asleep.
constexpr int kSettleSteps = 600;

// One box: centre and full size.
struct Box {
    Vec3 at;
    Vec3 size;
};

// Awake forbids sleep in both worlds. Asleep only allows it, so whether the crates really sleep
// depends on how they settle, and the "asleep" counter of run_steps reports the outcome.
enum class Crates { None, Awake, Asleep };

// The bodies of one benchmark scene, built once for the engine and once for bare Bullet.
struct Layout {
    // Centred half a metre down with a height of 1, so the top face lies at y = 0 and a unit crate
    // centred at y = 0.5 starts exactly resting on it.
    Box ground{{0, -0.5f, 0}, {600, 1, 600}};
    std::vector<Box> posts;
    std::vector<Box> crates;
    bool crates_awake = false;
    std::vector<Box> movers;
    Vec3 car_at{-150, 0.3f, 0};

    // Posts fill rows of 20, 10 m apart in x and 20 m in z: post 25 has column 5 and row 1, so it
    // stands at x = 150, z = -130. With 280 posts there are 14 rows, reaching z = 110, still on
    // the ground, which ends at 300.
    Layout(Crates crates_kind, int post_count) {
        // Posts stand in rows on the far side of the ground; the car circles in open ground.
        for (int i = 0; i < post_count; ++i)
            posts.push_back(
                {{100.0f + static_cast<float>(i % 20) * 10, 1, -150.0f + static_cast<float>(i / 20) * 20}, {1, 2, 1}});
        // Five columns by 60 rows at a 1.2 m pitch. The crates are 1 m wide, so 0.2 m gaps keep
        // them from touching at the start.
        if (crates_kind != Crates::None)
            for (int i = 0; i < 300; ++i)
                crates.push_back(
                    {{-20.0f + static_cast<float>(i % 5) * 1.2f, 0.5f, 60.0f + static_cast<float>(i / 5) * 1.2f},
                     {1, 1, 1}});
        crates_awake = crates_kind == Crates::Awake;
        // Moving obstacles slide over the ground, 10 m apart.
        for (int i = 0; i < 40; ++i)
            movers.push_back(
                {{-120.0f + static_cast<float>(i % 8) * 10, 0.5f, -200.0f + static_cast<float>(i / 8) * 10},
                 {2, 1, 2}});
    }

    // Where mover i is at step n: a slow sideways swing, each in its own phase.
    Vec3 mover_at(std::size_t i, long n) const {
        // A pure function of i and n, so both worlds get the same path without sharing state.
        // Mover 0 at step 150 has phase 150 / 120 * 0.8 = 1.0 and stands 3 * sin(1) = 2.52 m from
        // its base. The swing of 3 m each way cannot make neighbours 10 m apart collide, as they
        // are 2 m wide.
        float phase = static_cast<float>(i) * 0.7f + static_cast<float>(n) * kStep * 0.8f;
        return movers[i].at + Vec3{3.0f * std::sin(phase), 0, 0};
    }
};

// ---- the engine ----

struct EngineScene {
    // Declared before the world because the world's initializer uses it; members are constructed
    // in declaration order.
    engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
    engine::World world{prefs, std::make_unique<engine::FixedClock>(kStep), 7};
    // Held by reference and read again in every step(), so the layout must outlive the scene.
    const Layout& layout;
    vehicle::VehicleController* car = nullptr;
    std::vector<engine::Object*> movers;
    std::vector<engine::Rigidbody*> crates;
    engine::PhysicsWorld* physics = nullptr;
    // Raised by step() only. The settling frames in the constructor go through step_frame() and
    // leave it at 0, so the first measured step places the movers for n = 1.
    long steps = 0;

    explicit EngineScene(const Layout& l) : layout(l) {
        // Chosen before the car is built; throttle and steering are then written directly to the
        // controller further down.
        world.service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::External;
        // Makes a collider without a rigid body, which is all the ground and posts get. It returns
        // the object so that crates and movers can have a Rigidbody added.
        auto box = [&](const std::string& name, const Box& b) -> engine::Object& {
            engine::Object& o = world.create_object(name);
            o.transform().set_position(b.at);
            o.add_component<engine::BoxCollider>(b.size);
            return o;
        };
        box("Ground", l.ground);
        for (std::size_t i = 0; i < l.posts.size(); ++i) box("Post " + std::to_string(i), l.posts[i]);
        for (std::size_t i = 0; i < l.crates.size(); ++i) {
            auto& rb = box("Crate " + std::to_string(i), l.crates[i]).add_component<engine::Rigidbody>(30.0f);
            if (l.crates_awake) rb.set_sleep_allowed(false);
            crates.push_back(&rb);
        }
        for (std::size_t i = 0; i < l.movers.size(); ++i) {
            engine::Object& o = box("Mover " + std::to_string(i), l.movers[i]);
            // Kinematic, so step() dictates the position and collisions do not push the obstacle
            // off its path.
            o.add_component<engine::Rigidbody>(100.0f).set_is_kinematic(true);
            movers.push_back(&o);
        }
        content::CarOptions options;
        options.position = l.car_at;
        car = &content::build_car(world, options);
        world.step_frame();
        car->can_control = true;
        car->throttle_input = 0.3f;
        car->steer_input = 1;
        physics = engine::PhysicsWorld::of(world);
        for (int i = 0; i < kSettleSteps; ++i) world.step_frame();
    }

    int sleeping() const {
        int n = 0;
        for (const engine::Rigidbody* c : crates) n += c->is_sleeping();
        return n;
    }

    // One 120 Hz step: the obstacles move, the car's controller and the physics run.
    void step() {
        ++steps;
        // The obstacles move before the physics step, so that step already collides against their
        // new places.
        for (std::size_t i = 0; i < movers.size(); ++i) movers[i]->transform().set_position(layout.mover_at(i, steps));
        // The controller's hook is called directly, since this path goes round step_frame(): the
        // measurement covers controller, physics and event delivery and not a whole frame.
        car->fixed_update();
        physics->step(kStep);
        physics->deliver_events();
    }
};

// ---- bare Bullet, set up the way its own samples do ----

struct BareScene : bench::BareBulletWorld {
    // Bullet keeps raw pointers to shapes, motion states and bodies and does not free them, so
    // these vectors own them. Holding each through unique_ptr keeps its address fixed when a
    // vector grows.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> movers;
    std::vector<btRigidBody*> crates;
    std::unique_ptr<btCompoundShape> chassis_shape;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    const Layout& layout;
    long steps = 0;

    static btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }

    // Creates and stores a body but leaves adding it to the world to the caller, who may first
    // change flags or activation state. The shape is borrowed and must outlive the body.
    btRigidBody& add(btCollisionShape* shape, Vec3 at, float mass) {
        btVector3 inertia(0, 0, 0);
        // Bullet treats mass 0 as immovable, and the inertia then stays zero. A 30 kg unit crate
        // gets 30 / 12 * (1 + 1) = 5 about each axis.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btTransform t(btQuaternion::getIdentity(), bt(at));
        motions.push_back(std::make_unique<btDefaultMotionState>(t));
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape, inertia)));
        btRigidBody& b = *bodies.back();
        b.setDamping(0, 0.05f);
        return b;
    }
    btCollisionShape* box_shape(Vec3 size) {
        // btBoxShape takes half extents: the 600 x 1 x 600 ground becomes 300 x 0.5 x 300.
        shapes.push_back(std::make_unique<btBoxShape>(bt(size * 0.5f)));
        return shapes.back().get();
    }

    explicit BareScene(const Layout& l) : layout(l) {
        world.setGravity({0, -9.81f, 0});
        world.addRigidBody(&add(box_shape(l.ground.size), l.ground.at, 0));
        // One shape serves all the posts, and likewise for crates and movers below. These sizes
        // repeat those in Layout and must be changed together with them.
        btCollisionShape* post = box_shape({1, 2, 1});
        for (const Box& b : l.posts) world.addRigidBody(&add(post, b.at, 0));
        btCollisionShape* crate = box_shape({1, 1, 1});
        for (const Box& b : l.crates) {
            btRigidBody& body = add(crate, b.at, 30);
            if (l.crates_awake) body.setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(&body);
            crates.push_back(&body);
        }
        btCollisionShape* mover = box_shape({2, 1, 2});
        for (const Box& b : l.movers) {
            btRigidBody& body = add(mover, b.at, 0);
            // Set before addRigidBody, which picks the collision group and mask from the body's
            // flags at that moment.
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet reads the motion state of a kinematic body only while it is not asleep, so
            // without this an obstacle could stop following step().
            body.setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(&body);
            movers.push_back(&body);
        }
        // The car: the same two boxes about the same centre of mass, on four ray wheels.
        const Vec3 com{0, 0.5f, 0.05f};
        chassis_shape = std::make_unique<btCompoundShape>();
        // A Bullet body's origin is its centre of mass, so each child is shifted by -com: the
        // lower box lands at (0, 0.22, -0.05). Both children must be in place before add()
        // computes the inertia.
        chassis_shape->addChildShape(btTransform(btQuaternion::getIdentity(), bt(Vec3{0, 0.72f, 0} - com)),
                                     box_shape({1.6f, 0.55f, 4.2f}));
        chassis_shape->addChildShape(btTransform(btQuaternion::getIdentity(), bt(Vec3{0, 1.18f, -0.25f} - com)),
                                     box_shape({1.5f, 0.42f, 2.0f}));
        // Adding com back puts the car's own origin at car_at, so the body itself starts at (-150,
        // 0.8, 0.05).
        chassis = &add(chassis_shape.get(), l.car_at + com, 1300);
        // The vehicle's wheel forces do not wake a sleeping chassis, so it must never fall asleep.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        // Axis indices for right, up and forward: x, y and z.
        vehicle->setCoordinateSystem(0, 1, 2);
        // As an action, the vehicle is updated inside stepSimulation, so step() only has to set
        // engine force and steering.
        world.addAction(vehicle.get());
        for (int i = 0; i < 4; ++i) {
            // Order is front left, front right, rear left, rear right; step() relies on it. Wheel
            // 3 gives x = 0.9 and z = -1.3 - 0.05 = -1.35 relative to the centre of mass.
            const bool front = i < 2, left = i % 2 == 0;
            Vec3 mount = Vec3{left ? -0.9f : 0.9f, 0.6f, front ? 1.35f : -1.3f} - com;
            btWheelInfo& w = vehicle->addWheel(bt(mount), {0, -1, 0}, {-1, 0, 0}, 0.2f, 0.34f, tuning, front);
            // These override the shared tuning for this wheel alone. The reference is used at once
            // because the next addWheel may move the wheel array.
            w.m_suspensionStiffness = 30;
            w.m_wheelsDampingRelaxation = 2.3f;
            w.m_wheelsDampingCompression = 4.4f;
            w.m_frictionSlip = 1.2f;
        }
        // Settling uses step() itself, so the car drives and the obstacles swing meanwhile, and
        // the step count is 600 when measuring begins.
        for (int i = 0; i < kSettleSteps; ++i) step();
    }

    int sleeping() const {
        int n = 0;
        // Crates with deactivation disabled hold another state and therefore count as 0.
        for (const btRigidBody* c : crates) n += c->getActivationState() == ISLAND_SLEEPING;
        return n;
    }

    void step() {
        ++steps;
        // Bullet fetches a kinematic body's target from its motion state during the step and
        // derives its velocity from the change, so contacts feel a moving obstacle rather than a
        // jump.
        for (std::size_t i = 0; i < movers.size(); ++i)
            movers[i]->getMotionState()->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), bt(layout.mover_at(i, steps))));
        // The rear wheels drive with 2500 each until the chassis reaches 8 m/s, then coast until
        // it drops below again. The front pair only steers.
        for (int i = 2; i < 4; ++i) vehicle->applyEngineForce(chassis->getLinearVelocity().length() < 8 ? 2500 : 0, i);
        for (int i = 0; i < 2; ++i) vehicle->setSteeringValue(0.5f, i);
        // Frame time equals the fixed step and one substep is allowed, so each call simulates a
        // single step with no interpolated remainder.
        world.stepSimulation(kStep, 1, kStep);
    }
};

// Scene must be constructible from a Layout and offer step() and sleeping(). Building and settling
// happen before the timing loop and are not measured.
template <class Scene>
void run_steps(benchmark::State& state, Crates crates, int posts) {
    Layout layout(crates, posts);
    Scene scene(layout);
    for (auto _ : state) scene.step();
    // Ground and car are the two ones: the crate runs give 1 + 300 + 40 + 1 = 342, the post runs 1
    // + 280 + 40 + 1 = 322.
    state.counters["bodies"] =
        static_cast<double>(1 + layout.posts.size() + layout.crates.size() + layout.movers.size() + 1);
    // So the figures show what the step had to do: how many crates slept through it.
    state.counters["asleep"] = scene.sleeping();
}

// Each engine run has a bare twin with the same arguments, so the difference between the two times
// is what the engine costs on that layout.
void BM_EngineStepCarAwakeCrates(benchmark::State& s) {
    run_steps<EngineScene>(s, Crates::Awake, 0);
}
void BM_BareBulletStepCarAwakeCrates(benchmark::State& s) {
    run_steps<BareScene>(s, Crates::Awake, 0);
}
void BM_EngineStepCarSleepingCrates(benchmark::State& s) {
    run_steps<EngineScene>(s, Crates::Asleep, 0);
}
void BM_BareBulletStepCarSleepingCrates(benchmark::State& s) {
    run_steps<BareScene>(s, Crates::Asleep, 0);
}
void BM_EngineStepCarStaticPosts(benchmark::State& s) {
    run_steps<EngineScene>(s, Crates::None, 280);
}
void BM_BareBulletStepCarStaticPosts(benchmark::State& s) {
    run_steps<BareScene>(s, Crates::None, 280);
}
BENCHMARK(BM_EngineStepCarAwakeCrates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStepCarAwakeCrates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStepCarSleepingCrates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStepCarSleepingCrates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStepCarStaticPosts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStepCarStaticPosts)->Unit(benchmark::kMicrosecond);

// ---- the car's hooks and accessories ----

struct CarScene {
    engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
    engine::World world{prefs, std::make_unique<engine::FixedClock>(1.0f / 60.0f), 7};
    vehicle::VehicleController* car = nullptr;

    CarScene() {
        world.service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::External;
        engine::Object& g = world.create_object("Ground");
        g.transform().set_position({0, -0.5f, 0});
        g.add_component<engine::BoxCollider>(Vec3{600, 1, 600});
        content::CarOptions options;
        options.position = {0, 0.3f, 0};
        car = &content::build_car(world, options);
        // Two seconds of frames at 60 Hz before the inputs are written, so the car has come to
        // rest on its wheels first.
        for (int i = 0; i < 120; ++i) world.step_frame();
        car->throttle_input = 0.5f;
        car->steer_input = 0.3f;
    }
};

void BM_CarHooksAndAccessoriesFrame(benchmark::State& state) {
    CarScene scene;
    engine::World& world = scene.world;
    game::Vehicle_Hooks::install(world);
    scene.prefs.set_int("MODE_TYPE", 1);
    auto& car = *scene.car;
    for (vehicle::VehicleWheel* wheel : car.wheels) wheel->object().add_component<game::Suspence>();
    car.object().add_component<game::Wheel_Smoke_Manage>();
    engine::Object& spoiler = world.create_object("Spoiler", &car.object());
    auto& anim = spoiler.add_component<engine::Animation>();
    anim.add_clip("SP_Open", {0.5f, false, {}});
    anim.add_clip("SP_Close", {0.5f, false, {}});
    spoiler.add_component<game::Car_Spoiler_Animation>();
    engine::Object& wheel_model = world.create_object("Steering Wheel", &car.object());
    wheel_model.add_component<game::Steering_Rotate>();
    engine::Object& driver = world.create_object("Driver", &car.object());
    driver.add_component<vehicle::DriverAnimation>();
    engine::Object& cam = world.create_object("Main Camera");
    cam.add_component<engine::Camera>();
    cam.add_component<game::Camra_NearClipping>();
    cam.add_component<vehicle::VehicleCamera>().player_car = &car;
    // One frame outside the loop keeps the first-frame work of the newly added components out of
    // the measurement.
    world.step_frame();
    // The frame with everything (physics included) minus the same frame without the hooks.
    for (auto _ : state) world.step_frame();
}
// With no unit given, the library reports nanoseconds, unlike the step benchmarks above.
BENCHMARK(BM_CarHooksAndAccessoriesFrame);

// The baseline to subtract: the same CarScene with nothing added. A change to the shared set-up
// belongs in CarScene, so that both runs keep it.
void BM_CarFrameWithoutHooksOrAccessories(benchmark::State& state) {
    CarScene scene;
    for (auto _ : state) scene.world.step_frame();
}
BENCHMARK(BM_CarFrameWithoutHooksOrAccessories);

}  // namespace

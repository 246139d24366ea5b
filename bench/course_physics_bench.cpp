// Physics of the busiest course (level 10) per 120 Hz step: the course's colliders, its moving
// obstacles following the paths they took in the game, its loose bodies and a driven car, once
// through the engine and once in a bare Bullet world holding the same shapes. Run with
// `benchmarks --benchmark_filter=CourseStep`; the engine's step should cost at most 1.2 times
// the bare one.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "bare_bullet_world.hpp"
#include "content/cars/car_factory.hpp"
#include "content/courses/course_builder.hpp"
#include "content/prefabs/diamond_template.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/bullet_shapes.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 1.0f / 120.0f;
// Game frames before recording (everything awake and under way), and frames recorded: the
// obstacles' paths repeat from there.
constexpr int kWarmFrames = 60;
constexpr int kRecordedFrames = 600;

struct Pose {
    Vec3 position;
    Quat rotation;
};

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btTransform bt(const Pose& p) {
    return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), bt(p.position));
}
Pose pose_of(const engine::Object& o) {
    return {o.transform().position(), o.transform().rotation()};
}
// Where a collider's shape sits relative to an object it belongs to.
Pose relative(const Pose& of, const engine::Collider& c) {
    const engine::Transform& t = c.object().transform();
    const Quat inv = of.rotation.inverse();
    return {inv.rotate(t.position() + t.rotation().rotate(c.center()) - of.position), inv * t.rotation()};
}

// Level 10 built by the engine with the car at its start, and the poses every moving object
// took, frame by frame, while the game moved them.
struct Course {
    engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
    engine::World world{prefs, std::make_unique<engine::FixedClock>(kFrame), 12345};
    vehicle::VehicleController* car = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    // Objects the game moves (fixed colliders that move and kinematic bodies), with their path.
    std::vector<engine::Object*> movers;
    std::vector<std::vector<Pose>> paths;

    Course() {
        auto prepared = content::prepare_course(10);
        auto& settings = world.service<vehicle::VehicleSettings>();
        settings.controller_type = vehicle::ControllerType::External;
        world.templates().add("Diamond", content::build_diamond_template);
        content::build_course(world, *prepared);
        engine::Object* start = world.find("CAR_RESET_POS");
        content::CarOptions options;
        options.position = start->transform().position() + Vec3{0, 0.3f, 0};
        options.heading = start->transform().euler_angles().y;
        car = &content::build_car(world, options);
        for (int i = 0; i < kWarmFrames; ++i) world.step_frame();
        physics = engine::PhysicsWorld::of(world);
        // Every object carrying a collider, except the car's own.
        std::vector<engine::Object*> candidates;
        std::unordered_map<engine::Object*, bool> seen;
        for (engine::Collider* c : world.find_all_components<engine::Collider>()) {
            engine::Object* o = &c->object();
            engine::Rigidbody* rb = c->attached_rigidbody();
            if (rb == car->body()) continue;
            if (rb) {
                if (!rb->is_kinematic()) continue;
                o = &rb->object();
            }
            if (!seen.emplace(o, true).second) continue;
            candidates.push_back(o);
        }
        std::vector<std::vector<Pose>> all(candidates.size());
        for (int f = 0; f < kRecordedFrames; ++f) {
            world.step_frame();
            for (std::size_t i = 0; i < candidates.size(); ++i) all[i].push_back(pose_of(*candidates[i]));
        }
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            bool moved = false;
            for (const Pose& p : all[i])
                moved = moved || !(p.position == all[i].front().position) || !(p.rotation == all[i].front().rotation);
            if (!moved) continue;
            movers.push_back(candidates[i]);
            paths.push_back(std::move(all[i]));
        }
        car->can_control = true;
        car->throttle_input = 0.3f;
        car->steer_input = 1;
    }

    // The mover's pose at a physics step: the game moves them once a frame, two steps.
    const Pose& path_at(std::size_t mover, long step) const {
        return paths[mover][static_cast<std::size_t>(step / 2) % paths[mover].size()];
    }
};

Course& course() {
    static Course c;
    return c;
}

// ---- the engine: the course's own world, stepped as the frame loop steps it ----

struct EngineCourse {
    Course& c;
    long steps = 0;
    explicit EngineCourse(Course& course) : c(course) {}

    void step() {
        for (std::size_t i = 0; i < c.movers.size(); ++i) {
            const Pose& p = c.path_at(i, steps);
            c.movers[i]->transform().set_position(p.position);
            c.movers[i]->transform().set_rotation(p.rotation);
        }
        ++steps;
        c.car->fixed_update();
        c.physics->step(kStep);
        c.physics->deliver_events();
    }
};

// ---- bare Bullet with the same shapes, set up the way its own samples do ----

struct BareCourse : BareBulletWorld {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Mover i of the course and the Bullet body that follows its path.
    std::vector<btRigidBody*> movers;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    const Course& c;
    long steps = 0;
    std::size_t fixed = 0, triggers = 0, loose = 0;

    btCollisionShape* keep(std::unique_ptr<btCollisionShape> s) {
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }

    btRigidBody& body(btCollisionShape* shape, const Pose& at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(bt(at)));
        auto b = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape, inertia));
        btRigidBody& ref = *b;
        objects.push_back(std::move(b));
        return ref;
    }

    // A compound of the colliders belonging to one object (a body and its parts).
    btCollisionShape* compound_of(const engine::Object& owner, const std::vector<engine::Collider*>& parts,
                                  engine::ShapeUse use) {
        const Pose at = pose_of(owner);
        auto compound = std::make_unique<btCompoundShape>();
        for (engine::Collider* part : parts) {
            btCollisionShape* s =
                keep(engine::make_bullet_shape(part->shape(part->object().transform().lossy_scale()), use));
            compound->addChildShape(bt(relative(at, *part)), s);
        }
        return keep(std::move(compound));
    }

    explicit BareCourse(const Course& course) : c(course) {
        world.setGravity({0, -9.81f, 0});
        std::unordered_map<const engine::Object*, std::size_t> mover_index;
        for (std::size_t i = 0; i < c.movers.size(); ++i) mover_index[c.movers[i]] = i;
        movers.resize(c.movers.size(), nullptr);
        // Colliders grouped by the object that moves them: a body, a moving fixed collider, or none.
        std::unordered_map<const engine::Object*, std::vector<engine::Collider*>> by_owner;
        std::vector<const engine::Object*> owners;
        std::vector<engine::Collider*> car_parts;
        for (engine::Collider* col : c.world.find_all_components<engine::Collider>()) {
            engine::Rigidbody* rb = col->attached_rigidbody();
            if (rb == c.car->body()) {
                if (!col->is_trigger() && !col->is_sensor()) car_parts.push_back(col);
                continue;
            }
            const engine::Object* owner = rb ? &rb->object() : &col->object();
            if (!by_owner.count(owner)) owners.push_back(owner);
            by_owner[owner].push_back(col);
        }
        for (const engine::Object* owner : owners) {
            const auto& parts = by_owner[owner];
            const engine::Rigidbody* rb = owner->get_component<engine::Rigidbody>();
            const bool trigger = parts.front()->is_trigger();
            const auto mover = mover_index.find(owner);
            if (rb && !rb->is_kinematic()) {
                btRigidBody& b =
                    body(compound_of(*owner, parts, engine::ShapeUse::OnBody), pose_of(*owner), rb->mass());
                world.addRigidBody(&b);
                ++loose;
            } else if (mover != mover_index.end() || rb) {
                const engine::ShapeUse use = rb ? engine::ShapeUse::OnBody : engine::ShapeUse::Loose;
                btRigidBody& b = body(compound_of(*owner, parts, use), pose_of(*owner), 0);
                int flags = b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
                if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                b.setCollisionFlags(flags);
                b.setActivationState(DISABLE_DEACTIVATION);
                world.addRigidBody(&b);
                if (mover != mover_index.end()) movers[mover->second] = &b;
            } else {
                for (engine::Collider* part : parts) {
                    const engine::Transform& t = part->object().transform();
                    auto o = std::make_unique<btCollisionObject>();
                    o->setCollisionShape(
                        keep(engine::make_bullet_shape(part->shape(t.lossy_scale()), engine::ShapeUse::Loose)));
                    o->setWorldTransform(bt(Pose{t.position() + t.rotation().rotate(part->center()), t.rotation()}));
                    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                         (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
                    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                    objects.push_back(std::move(o));
                    ++(trigger ? triggers : fixed);
                }
            }
        }
        // The car: its own solid shapes about its centre of mass, on ray wheels where its wheels are.
        const engine::Rigidbody& car_body = *c.car->body();
        const Pose car_at = pose_of(c.car->object());
        const Vec3 com = car_body.center_of_mass();
        auto chassis_shape = std::make_unique<btCompoundShape>();
        for (engine::Collider* part : car_parts) {
            Pose rel = relative(car_at, *part);
            rel.position -= com;
            chassis_shape->addChildShape(
                bt(rel), keep(engine::make_bullet_shape(part->shape(part->object().transform().lossy_scale()),
                                                        engine::ShapeUse::OnBody)));
        }
        btCollisionShape* cs = keep(std::move(chassis_shape));
        chassis = &body(cs, Pose{car_at.position + car_at.rotation.rotate(com), car_at.rotation}, car_body.mass());
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addAction(vehicle.get());
        int n = 0;
        for (const auto& w : c.car->wheels) {
            if (!w) continue;
            const Vec3 mount =
                car_at.rotation.inverse().rotate(w->object().transform().position() - car_at.position) - com;
            btWheelInfo& info =
                vehicle->addWheel(bt(mount + Vec3{0, 0.2f, 0}), {0, -1, 0}, {-1, 0, 0}, 0.2f, 0.34f, tuning, n++ < 2);
            info.m_suspensionStiffness = 30;
            info.m_wheelsDampingRelaxation = 2.3f;
            info.m_wheelsDampingCompression = 4.4f;
            info.m_frictionSlip = 1.2f;
        }
    }

    void step() {
        for (std::size_t i = 0; i < movers.size(); ++i)
            if (movers[i]) movers[i]->getMotionState()->setWorldTransform(bt(c.path_at(i, steps)));
        ++steps;
        for (int i = 2; i < vehicle->getNumWheels(); ++i)
            vehicle->applyEngineForce(chassis->getLinearVelocity().length() < 8 ? 2500 : 0, i);
        for (int i = 0; i < 2 && i < vehicle->getNumWheels(); ++i) vehicle->setSteeringValue(0.5f, i);
        world.stepSimulation(kStep, 1, kStep);
    }
};

void BM_EngineCourseStep(benchmark::State& state) {
    EngineCourse scene(course());
    for (int i = 0; i < 240; ++i) scene.step();
    for (auto _ : state) scene.step();
    state.counters["movers"] = static_cast<double>(course().movers.size());
    state.counters["bodies"] = static_cast<double>(course().physics->body_count());
    state.counters["colliders"] = static_cast<double>(course().physics->collider_count());
}

void BM_BareBulletCourseStep(benchmark::State& state) {
    BareCourse scene(course());
    for (int i = 0; i < 240; ++i) scene.step();
    for (auto _ : state) scene.step();
    state.counters["movers"] = static_cast<double>(scene.movers.size());
    state.counters["fixed"] = static_cast<double>(scene.fixed);
    state.counters["triggers"] = static_cast<double>(scene.triggers);
    state.counters["loose"] = static_cast<double>(scene.loose);
    state.counters["objects"] = static_cast<double>(scene.world.getNumCollisionObjects());
}

// The bare world first: it is built from the course as recorded, before the engine's steps move
// the car on.
BENCHMARK(BM_BareBulletCourseStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineCourseStep)->Unit(benchmark::kMicrosecond);

}  // namespace

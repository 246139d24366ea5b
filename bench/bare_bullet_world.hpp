#pragma once
// The busiest course (level 10) as the engine builds it, and its bare-Bullet twin: the same shapes
// in a plain Bullet world set up as a Bullet program sets up a world of this kind. The physics
// benchmark steps both; the twin's test checks that they hold and meet the same things.
//
// Set up like the engine, as a plain program would:
// - fixed scenery and triggers are rigid bodies of zero mass added with addRigidBody, so they
//   are static and sleep;
// - bounds are redone only for things that move (setForceUpdateAllAabbs(false));
// - a body of one collider centred on its centre of mass carries that plain shape; only bodies
//   of several parts (or one off centre) are compounds;
// - the broadphase reaches ahead of moving boxes by half their size (m_prediction = 0.5), as the
//   engine's does;
// - the same pairs meet: triggers stay out of contact response and see bodies (simulated or
//   kinematic), never scenery, fixed or moving; fixed scenery never meets fixed scenery, and
//   moving obstacles meet neither it nor each other.
// Different by design (what the engine does on top of Bullet, which a bare world has no need of):
// - the car: the game drives on its own wheels (a ray and a sensor per wheel, tyre forces in a
//   step callback); the twin's car is Bullet's btRaycastVehicle with a plain throttle and steer;
//   (the car is most of what the engine's course step costs over the twin's: without a car,
//   `CourseStepNoCar`, the engine's step is the cheaper);
// - contact entries: the engine looks at every manifold with points after a step, and where
//   someone on either side hears them, keeps the pairs touching and hands out trigger and
//   collision events; the twin reads nothing back;
// - moving fixed colliders: the engine keeps them as fixed objects it moves and re-bounds
//   itself; the twin makes them kinematic bodies driven through their motion states;
// - transforms: the engine looks before a step at the objects whose transforms were written
//   since the last (the watched transforms' list) and writes moved bodies back after it; the twin
//   sets its movers' poses directly;
// - pairs tested: the same at every step while the two worlds hold the same motion, but the two
//   solvers visit contacts in different orders, so a settling crate can come to rest (and fall
//   asleep) a step apart in the two, and for those few steps one world tests a pair the other no
//   longer does. With all twelve start crates in one world such a crate could even settle against
//   another stretch of road; the twin's test therefore drops one start point's crates per run and
//   compares after 120 steps (all awake) and 600 (all asleep), where the counts are exact.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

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

namespace bench {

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

inline btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btTransform bt(const Pose& p) {
    return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), bt(p.position));
}
inline Pose pose_of(const engine::Object& o) {
    return {o.transform().position(), o.transform().rotation()};
}
// Where a collider's shape sits relative to a pose.
inline Pose relative(const Pose& of, const engine::Collider& c) {
    const engine::Transform& t = c.object().transform();
    const Quat inv = of.rotation.inverse();
    return {inv.rotate(t.position() + t.rotation().rotate(c.center()) - of.position), inv * t.rotation()};
}
// The pose of a body's centre of mass, where Bullet keeps the body.
inline Pose center_of(const engine::Object& owner, const engine::Rigidbody* rb) {
    Pose p = pose_of(owner);
    if (rb) p.position += p.rotation.rotate(rb->center_of_mass());
    return p;
}
// The same test the engine makes for a body that carries its one collider's plain shape.
inline bool centred(const Pose& rel) {
    return dot(rel.position, rel.position) < 1e-12f && std::fabs(rel.rotation.x) < 1e-6f &&
           std::fabs(rel.rotation.y) < 1e-6f && std::fabs(rel.rotation.z) < 1e-6f;
}

// Level 10 built by the engine, with a driven car at its start or none, and the poses every
// moving object took, frame by frame, while the game moved them.
struct Course {
    engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
    engine::World world{prefs, std::make_unique<engine::FixedClock>(kFrame), 12345};
    vehicle::VehicleController* car = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    // Objects the game moves (fixed colliders that move and kinematic bodies), with their path.
    std::vector<engine::Object*> movers;
    std::vector<std::vector<Pose>> paths;

    explicit Course(bool with_car = true) {
        auto prepared = content::prepare_course(10);
        auto& settings = world.service<vehicle::VehicleSettings>();
        settings.controller_type = vehicle::ControllerType::External;
        world.templates().add("Diamond", content::build_diamond_template);
        content::build_course(world, *prepared);
        if (with_car) {
            engine::Object* start = world.find("CAR_RESET_POS");
            content::CarOptions options;
            options.position = start->transform().position() + Vec3{0, 0.3f, 0};
            options.heading = start->transform().euler_angles().y;
            car = &content::build_car(world, options);
        }
        for (int i = 0; i < kWarmFrames; ++i) world.step_frame();
        physics = engine::PhysicsWorld::of(world);
        // Every object carrying a collider, except the car's own.
        std::vector<engine::Object*> candidates;
        std::unordered_map<engine::Object*, bool> seen;
        for (engine::Collider* c : world.find_all_components<engine::Collider>()) {
            engine::Object* o = &c->object();
            engine::Rigidbody* rb = c->attached_rigidbody();
            if (car && rb == car->body()) continue;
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
        if (car) {
            car->can_control = true;
            car->throttle_input = 0.3f;
            car->steer_input = 1;
        }
    }

    // The mover's pose at a physics step: the game moves them once a frame, two steps.
    const Pose& path_at(std::size_t mover, long step) const {
        return paths[mover][static_cast<std::size_t>(step / 2) % paths[mover].size()];
    }
};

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
        if (c.car) c.car->fixed_update();
        c.physics->step(kStep);
        c.physics->deliver_events();
    }
};

// ---- the bare twin ----

// Counts the pairs the narrow phase tests, as the engine's dispatcher does; only the twin's test
// switches it on.
struct BareDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    std::size_t tested = 0;

    static void counting_near_callback(btBroadphasePair& pair, btCollisionDispatcher& d,
                                       const btDispatcherInfo& info) {
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (d.needsCollision(o0, o1)) ++static_cast<BareDispatcher&>(d).tested;
        defaultNearCallback(pair, d, info);
    }
    void count_pairs() { setNearCallback(&counting_near_callback); }
};

struct BareBulletWorld {
    btDefaultCollisionConfiguration config;
    BareDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    BareBulletWorld() {
        world.setForceUpdateAllAabbs(false);
        broadphase.m_prediction = 0.5f;
    }
};

// Collision groups of the twin: Bullet's own for solid things, one more for triggers.
constexpr int kTwinAll = btBroadphaseProxy::AllFilter;
constexpr int kTwinStatic = btBroadphaseProxy::StaticFilter;
constexpr int kTwinMoving = btBroadphaseProxy::KinematicFilter;
constexpr int kTwinTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kTwinStaticMask = kTwinAll ^ kTwinStatic ^ kTwinTrigger;
constexpr int kTwinMovingMask = kTwinAll ^ kTwinStatic ^ kTwinMoving;
// A moving fixed collider is scenery that moves: the engine's triggers see its bodies, not it.
constexpr int kTwinMovingFixedMask = kTwinMovingMask ^ kTwinTrigger;
constexpr int kTwinTriggerMask = kTwinAll ^ kTwinStatic ^ kTwinTrigger;

struct BareCourse : BareBulletWorld {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> objects;
    // Mover i of the course and the Bullet body that follows its path.
    std::vector<btRigidBody*> movers;
    // A moving body's centre of mass in its own axes: Bullet moves that point along the path.
    std::vector<Vec3> mover_com;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    const Course& c;
    long steps = 0;
    // Bodies made from the engine's rigid bodies (simulated and kinematic), fixed colliders
    // (moving ones among them), triggers, and the plain shapes of them all but the car's.
    std::size_t bodies = 0, fixed = 0, triggers = 0, loose = 0, leaf_shapes = 0;

    btCollisionShape* keep(std::unique_ptr<btCollisionShape> s) {
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }

    btRigidBody& body(btCollisionShape* shape, const Pose& at, float mass, const engine::Collider& first) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(bt(at)));
        auto b = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape, inertia));
        if (const auto& m = first.material()) {
            b->setFriction(m->friction);
            b->setRestitution(m->bounciness);
        }
        btRigidBody& ref = *b;
        objects.push_back(std::move(b));
        return ref;
    }

    // One collider's plain shape when it sits on the body's centre, else a compound of them all.
    btCollisionShape* shape_of(const Pose& at, const std::vector<engine::Collider*>& parts, engine::ShapeUse use) {
        leaf_shapes += parts.size();
        auto plain = [&](engine::Collider* part) {
            return keep(engine::make_bullet_shape(part->shape(part->object().transform().lossy_scale()), use));
        };
        if (parts.size() == 1 && centred(relative(at, *parts.front()))) return plain(parts.front());
        auto compound = std::make_unique<btCompoundShape>();
        for (engine::Collider* part : parts) compound->addChildShape(bt(relative(at, *part)), plain(part));
        return keep(std::move(compound));
    }

    explicit BareCourse(const Course& course) : c(course) {
        world.setGravity({0, -9.81f, 0});
        std::unordered_map<const engine::Object*, std::size_t> mover_index;
        for (std::size_t i = 0; i < c.movers.size(); ++i) mover_index[c.movers[i]] = i;
        movers.resize(c.movers.size(), nullptr);
        mover_com.resize(c.movers.size(), Vec3{});
        // Colliders grouped by the object that moves them: a body, a moving fixed collider, or none.
        std::unordered_map<const engine::Object*, std::vector<engine::Collider*>> by_owner;
        std::vector<const engine::Object*> owners;
        std::vector<engine::Collider*> car_parts;
        for (engine::Collider* col : c.world.find_all_components<engine::Collider>()) {
            engine::Rigidbody* rb = col->attached_rigidbody();
            if (c.car && rb == c.car->body()) {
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
                const Pose at = center_of(*owner, rb);
                btRigidBody& b = body(shape_of(at, parts, engine::ShapeUse::OnBody), at, rb->mass(), *parts.front());
                b.setDamping(std::clamp(rb->drag(), 0.0f, 1.0f), std::clamp(rb->angular_drag(), 0.0f, 1.0f));
                world.addRigidBody(&b);
                // A body asleep in the engine starts asleep here too, so neither tests it.
                if (rb->is_sleeping()) b.setActivationState(ISLAND_SLEEPING);
                ++loose;
                ++bodies;
            } else if (mover != mover_index.end() || rb) {
                const engine::ShapeUse use = rb ? engine::ShapeUse::OnBody : engine::ShapeUse::Loose;
                const Pose at = rb ? center_of(*owner, rb) : pose_of(*owner);
                btRigidBody& b = body(shape_of(at, parts, use), at, 0, *parts.front());
                int flags = b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
                if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                b.setCollisionFlags(flags);
                b.setActivationState(DISABLE_DEACTIVATION);
                world.addRigidBody(&b, trigger ? kTwinTrigger : kTwinMoving,
                                   trigger ? kTwinTriggerMask : (rb ? kTwinMovingMask : kTwinMovingFixedMask));
                if (mover != mover_index.end()) {
                    movers[mover->second] = &b;
                    if (rb) mover_com[mover->second] = rb->center_of_mass();
                }
                if (rb) ++bodies;
                else ++(trigger ? triggers : fixed);
            } else {
                // Fixed scenery: one static body of zero mass per collider, which Bullet puts to sleep.
                for (engine::Collider* part : parts) {
                    const engine::Transform& t = part->object().transform();
                    const Pose at{t.position() + t.rotation().rotate(part->center()), t.rotation()};
                    btRigidBody& b = body(shape_of(at, {part}, engine::ShapeUse::Loose), at, 0, *part);
                    if (trigger) b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
                    world.addRigidBody(&b, trigger ? kTwinTrigger : kTwinStatic, trigger ? kTwinTriggerMask : kTwinStaticMask);
                    ++(trigger ? triggers : fixed);
                }
            }
        }
        if (c.car) add_car(car_parts);
    }

    // The car: its own solid shapes about its centre of mass, on ray wheels where its wheels are.
    void add_car(const std::vector<engine::Collider*>& car_parts) {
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
        chassis = &body(cs, Pose{car_at.position + car_at.rotation.rotate(com), car_at.rotation}, car_body.mass(),
                        *car_parts.front());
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
            if (movers[i]) {
                Pose p = c.path_at(i, steps);
                p.position += p.rotation.rotate(mover_com[i]);
                movers[i]->getMotionState()->setWorldTransform(bt(p));
            }
        ++steps;
        if (vehicle) {
            for (int i = 2; i < vehicle->getNumWheels(); ++i)
                vehicle->applyEngineForce(chassis->getLinearVelocity().length() < 8 ? 2500 : 0, i);
            for (int i = 0; i < 2 && i < vehicle->getNumWheels(); ++i) vehicle->setSteeringValue(0.5f, i);
        }
        dispatcher.tested = 0;
        world.stepSimulation(kStep, 1, kStep);
    }

    // Manifolds holding at least one contact point.
    int contacts() const {
        int n = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            if (dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++n;
        return n;
    }
};

}  // namespace bench

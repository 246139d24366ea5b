// The Bullet world behind the scene's physics: registration, stepping, transforms and contact entries.
#include "platform/engine/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/drawn_pose.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/bullet_convert.hpp"
#include "platform/engine/physics/bullet_ray.hpp"
#include "platform/engine/physics/bullet_shapes.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/physics_scene.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace engine {

namespace {

// Collision groups: solid things meet solid things and triggers; triggers also meet wheel sensors.
constexpr int kGroupSolid = 1;
constexpr int kGroupTrigger = 2;
constexpr int kGroupSensor = 4;
constexpr int kMaskSolid = kGroupSolid | kGroupTrigger;
constexpr int kMaskTrigger = kGroupSolid | kGroupSensor;
constexpr int kMaskSensor = kGroupTrigger;

constexpr float kBulletStep = 1.0f / 120.0f;
// Contacts closer than this count as touching (Bullet keeps points a little before they touch).
constexpr float kTouchDistance = 0.005f;
// A contact that breaks and closes again within this many steps (a settling bounce) is the same
// contact, not a new entry. Broken contacts are let go every this many steps, so one lasts up to
// twice as long.
constexpr long kContactGraceSteps = 12;

}  // namespace

// The local placement of an object and of each of its parents, as last read. While all of it
// still matches, the object has not moved and its world pose (a walk up the parents, turning and
// normalising at each) need not be worked out again. A level whose transform has not been written
// since matches without comparing its values. Reading a chain watches its transforms, so a write to
// any level lists the object as moved (Transform::watch_moves) and the chain is looked at only then.
class PhysicsWorld::PoseChain {
public:
    bool matches(const Object& o) {
        std::size_t i = 0;
        for (const Object* at = &o; at; at = at->parent(), ++i) {
            if (i == levels_.size()) return false;
            Level& l = levels_[i];
            const Transform& t = at->transform();
            if (l.serial != at->serial()) return false;
            if (l.changes == t.changes()) continue;
            if (l.position != t.local_position() || l.rotation != t.local_rotation() || l.scale != t.local_scale())
                return false;
            // Written again with the same values.
            l.changes = t.changes();
        }
        return i == levels_.size();
    }
    void read(Object& o, bool watch) {
        levels_.clear();
        for (Object* at = &o; at; at = at->parent()) {
            Transform& t = at->transform();
            if (watch) t.watch_moves();
            levels_.push_back({at->serial(), t.changes(), t.local_position(), t.local_rotation(), t.local_scale()});
        }
    }

private:
    struct Level {
        std::uint64_t serial;
        std::uint32_t changes;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Level> levels_;
};

struct PhysicsWorld::Handle {
    Collider* collider = nullptr;  // loose entries
    BodyEntry* body = nullptr;     // body entries
    Rigidbody* owner = nullptr;    // the body this object belongs to or rides on
};

struct PhysicsWorld::BodyEntry {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Collider*> colliders;  // compound child i is colliders[i]
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    Handle handle;
    bool dirty = true;
    bool in_world = false;
    // Where the body's object was when the physics last read or wrote it.
    PoseChain pose;
    // The step it was last put on the list to check.
    long queued = -1;
    // Motion before the step, for the impact speed of contacts it starts.
    Vec3 pre_velocity{}, pre_angular{};
    // The object's last two poses from the simulation, for drawing between steps.
    PhysicsPoses poses;
};

struct PhysicsWorld::LooseEntry {
    Collider* c = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> obj;
    Handle handle;
    bool follows = false;  // sensors and triggers riding on a body move every step
    // Where a fixed collider's object was when last read.
    PoseChain pose;
    long queued = -1;
    // The shape's bounds when they last went to the broadphase: a fixed collider that turns in
    // place without changing them (a spinning pickup's sphere) is not put back into it.
    btVector3 bounds_min{0, 0, 0}, bounds_max{0, 0, 0};
    // Its place in loose_order_.
    std::size_t order = 0;
};

// Keeps a body's own parts (its triggers, a wheel's sensor) from meeting the body itself.
struct SameOwnerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        // Fixed scenery never meets fixed scenery (a static trigger inside the ground), and
        // moving obstacles push nothing that does not move: neither fixed scenery nor each other.
        // A trigger still sees them.
        if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) {
            if (o0->isStaticObject() && o1->isStaticObject()) return false;
            if ((p0->m_collisionFilterGroup & kGroupSolid) && (p1->m_collisionFilterGroup & kGroupSolid)) return false;
        }
        auto* h0 = static_cast<const PhysicsWorld::Handle*>(o0->getUserPointer());
        auto* h1 = static_cast<const PhysicsWorld::Handle*>(o1->getUserPointer());
        return !(h0 && h1 && h0->owner && h0->owner == h1->owner);
    }
};

// Counts the pairs the narrow phase tests, for the physics' own account of its cost.
struct CountingDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    std::size_t tested = 0;

    static void near_callback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (d.needsCollision(o0, o1)) ++static_cast<CountingDispatcher&>(d).tested;
        defaultNearCallback(pair, d, info);
    }
};

namespace {

// Bullet's own pools start at 4096 contacts and pair tests: laid out at once, which costs a level's
// start a few milliseconds; a course keeps far fewer, and more than these come from the heap.
btDefaultCollisionConstructionInfo pool_sizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config{pool_sizes()};
    CountingDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SameOwnerFilter filter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // What open_ray_area found, and whether it is open.
    RayArea ray_area;
    bool ray_area_open = false;
    Bullet() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&CountingDispatcher::near_callback);
        // Only moving things have their bounds redone each step; the physics world redoes a fixed
        // collider's when it moves.
        world.setForceUpdateAllAabbs(false);
        // A moving thing's box in the broadphase tree reaches half its size ahead along its
        // motion, so a swinging hammer or a sliding block leaves it (and is tested against the
        // trees again) every few steps instead of every step.
        broadphase.m_prediction = 0.5f;
    }
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bt_(std::make_unique<Bullet>()) {
    bt_->world.setGravity(bt::to(gravity_));
    bt_->world.setInternalTickCallback(
        [](btDynamicsWorld* w, btScalar dt) {
            auto* self = static_cast<PhysicsWorld*>(w->getWorldUserInfo());
            // A copy, as a listener may leave or join while it runs; kept, so no step allocates.
            self->calling_ = self->listeners_;
            for (StepListener* l : self->calling_) l->before_bullet_step(static_cast<float>(dt));
        },
        this, true);
}

PhysicsWorld::~PhysicsWorld() {
    detach_all();
}

PhysicsWorld* PhysicsWorld::of(const World& world) {
    return dynamic_cast<PhysicsWorld*>(world.physics());
}

PhysicsWorld& PhysicsWorld::ensure(World& world) {
    if (auto* p = of(world)) return *p;
    Object& holder = world.create_object("Physics");
    auto& scene = holder.add_component<PhysicsScene>(world);
    world.set_physics(&scene.physics());
    return scene.physics();
}

void PhysicsWorld::set_gravity(Vec3 g) {
    gravity_ = g;
    bt_->world.setGravity(bt::to(g));
    for (BodyEntry* e : body_order_) e->rb->apply_settings();
}

void PhysicsWorld::add_step_listener(StepListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void PhysicsWorld::remove_step_listener(StepListener* l) {
    std::erase(listeners_, l);
}

// ---- registration ----

namespace {

// 0 .. n-1 in the order of their bit-reversed indices (0, n/2, n/4, 3n/4, ...): every prefix is spread
// evenly over the whole range.
std::vector<std::size_t> spread_order(std::size_t n) {
    std::vector<std::size_t> order;
    order.reserve(n);
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < n) ++bits;
    for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
        std::size_t r = 0;
        for (std::size_t b = 0; b < bits; ++b)
            if (i & (std::size_t{1} << b)) r |= std::size_t{1} << (bits - 1 - b);
        if (r < n) order.push_back(r);
    }
    return order;
}

}  // namespace

void PhysicsWorld::add_collider(Collider& c) {
    // A collider listed twice is resolved once: the second finds it alive.
    if (!alive(&c)) pending_.push_back(&c);
}

void PhysicsWorld::remove_collider(Collider& c) {
    std::erase(pending_, &c);
    forget_pairs(&c);
    if (auto it = loose_.find(&c); it != loose_.end()) {
        bt_->world.removeCollisionObject(it->second->obj.get());
        drop_from_loose_order(*it->second);
        if (it->second->follows) {
            std::erase(followers_, it->second.get());
        } else if (Carried* k = carried_by(c.object())) {
            std::erase(k->loose, it->second.get());
            drop_if_empty(*k);
        }
        loose_.erase(it);
        return;
    }
    if (auto it = in_body_.find(&c); it != in_body_.end()) {
        BodyEntry* e = it->second;
        std::erase(e->colliders, &c);
        e->dirty = true;
        in_body_.erase(it);
    }
}

void PhysicsWorld::add_body(Rigidbody& rb) {
    if (bodies_.count(&rb)) return;
    auto e = std::make_unique<BodyEntry>();
    e->rb = &rb;
    e->handle.body = e.get();
    e->handle.owner = &rb;
    e->compound = std::make_unique<btCompoundShape>();
    carry(rb.object()).body = e.get();
    body_order_.push_back(e.get());
    bodies_.emplace(&rb, std::move(e));
    // Colliders already registered below this body now belong to it.
    std::vector<Collider*> regroup;
    for (LooseEntry* l : loose_order_)
        if (l) regroup.push_back(l->c);
    for (BodyEntry* b : body_order_)
        for (Collider* c : b->colliders) regroup.push_back(c);
    for (Collider* c : regroup)
        if (c->attached_rigidbody() == &rb) {
            remove_collider(*c);
            pending_.push_back(c);
        }
}

void PhysicsWorld::remove_body(Rigidbody& rb) {
    auto it = bodies_.find(&rb);
    if (it == bodies_.end()) return;
    BodyEntry& e = *it->second;
    if (e.body) {
        rb.velocity_ = bt::from(e.body->getLinearVelocity());
        rb.angular_velocity_ = bt::from(e.body->getAngularVelocity());
        if (e.in_world) bt_->world.removeRigidBody(e.body.get());
    }
    rb.body_ = nullptr;
    rb.object().set_physics_poses(nullptr);
    if (Carried* k = carried_by(rb.object()); k && k->body == &e) {
        k->body = nullptr;
        drop_if_empty(*k);
    }
    // Its colliders fall back to the next body up, or become scenery, if they stay enabled.
    std::vector<Collider*> orphans = e.colliders;
    for (Collider* c : orphans) {
        forget_pairs(c);
        in_body_.erase(c);
    }
    // Loose triggers riding on it stay loose but must find their new owner.
    std::vector<Collider*> riders;
    for (LooseEntry* l : loose_order_)
        if (l && l->handle.owner == &rb) riders.push_back(l->c);
    std::erase(body_order_, &e);
    bodies_.erase(it);
    for (Collider* c : riders) {
        remove_collider(*c);
        pending_.push_back(c);
    }
    for (Collider* c : orphans)
        if (c->is_active_and_enabled()) pending_.push_back(c);
}

void PhysicsWorld::refresh_body(Rigidbody& rb) {
    if (auto it = bodies_.find(&rb); it != bodies_.end()) {
        it->second->dirty = true;
        if (!stepping_) rebuild(*it->second);
    }
}

void PhysicsWorld::detach_all() {
    for (BodyEntry* e : body_order_) {
        if (e->in_world) bt_->world.removeRigidBody(e->body.get());
        e->rb->body_ = nullptr;
        e->rb->object().set_physics_poses(nullptr);
    }
    for (LooseEntry* l : loose_order_)
        if (l) bt_->world.removeCollisionObject(l->obj.get());
    body_order_.clear();
    loose_order_.clear();
    followers_.clear();
    check_bodies_.clear();
    check_loose_.clear();
    carried_.clear();
    free_carried_.clear();
    loose_order_holes_ = 0;
    bodies_.clear();
    loose_.clear();
    in_body_.clear();
    pending_.clear();
    listeners_.clear();
    touching_.clear();
    events_.clear();
}

void PhysicsWorld::drop_from_loose_order(LooseEntry& e) {
    // A hole, packed away once holes are half the list: a scene of many colliders goes in time
    // proportional to their number, and the others keep their order.
    loose_order_[e.order] = nullptr;
    if (++loose_order_holes_ * 2 < loose_order_.size()) return;
    std::erase(loose_order_, nullptr);
    loose_order_holes_ = 0;
    for (std::size_t i = 0; i < loose_order_.size(); ++i) loose_order_[i]->order = i;
}

bool PhysicsWorld::alive(const Collider* c) const {
    auto* k = const_cast<Collider*>(c);
    return loose_.count(k) || in_body_.count(k);
}

void PhysicsWorld::forget_pairs(const Collider* c) {
    std::erase_if(touching_, [c](const auto& p) { return p.first.first == c || p.first.second == c; });
}

// ---- building ----

void PhysicsWorld::resolve(Collider& c) {
    if (!c.is_active_and_enabled() || c.object().destroying()) return;
    Rigidbody* rb = c.attached_rigidbody();
    BodyEntry* body = nullptr;
    if (rb)
        if (auto it = bodies_.find(rb); it != bodies_.end()) body = it->second.get();
    if (!body || c.is_trigger() || c.is_sensor()) {
        add_loose(c, body ? rb : nullptr);
        return;
    }
    body->colliders.push_back(&c);
    body->dirty = true;
    in_body_[&c] = body;
}

void PhysicsWorld::add_loose(Collider& c, Rigidbody* rides_on) {
    auto e = std::make_unique<LooseEntry>();
    e->c = &c;
    e->handle.collider = &c;
    e->handle.owner = rides_on;
    e->follows = rides_on != nullptr || c.is_sensor();
    Transform& t = c.object().transform();
    e->shape = make_bullet_shape(c.shape(t.lossy_scale()), ShapeUse::Loose);
    e->obj = std::make_unique<btCollisionObject>();
    e->obj->setCollisionShape(e->shape.get());
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    e->pose.read(c.object(), !e->follows);
    e->obj->setWorldTransform(bt::transform(p + q.rotate(c.center()), q));
    e->obj->setUserPointer(&e->handle);
    if (const auto& m = c.material()) {
        e->obj->setFriction(m->friction);
        e->obj->setRestitution(m->bounciness);
    }
    int group = kGroupSolid, mask = kMaskSolid;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.is_sensor()) {
        // A sensor is neither static nor simulated, so it meets static triggers too.
        group = kGroupSensor;
        mask = kMaskSensor;
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else if (c.is_trigger()) {
        group = kGroupTrigger;
        mask = kMaskTrigger;
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE | (rides_on ? 0 : btCollisionObject::CF_STATIC_OBJECT);
    }
    e->obj->setCollisionFlags(flags);
    // Fixed colliders sleep, as Bullet's own static bodies do: a sleeping body resting on them
    // then costs no test at all.
    e->obj->setActivationState(e->follows ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    bt_->world.addCollisionObject(e->obj.get(), group, mask);
    // Bounds with the contact margin, as every later update makes them: a ray that just reaches a
    // face must find the object in the broadphase.
    bt_->world.updateSingleAabb(e->obj.get());
    e->shape->getAabb(e->obj->getWorldTransform(), e->bounds_min, e->bounds_max);
    e->order = loose_order_.size();
    loose_order_.push_back(e.get());
    if (e->follows)
        followers_.push_back(e.get());
    else
        carry(c.object()).loose.push_back(e.get());
    loose_.emplace(&c, std::move(e));
}

void PhysicsWorld::rebuild(BodyEntry& e) {
    e.dirty = false;
    Rigidbody& rb = *e.rb;
    if (e.body && e.in_world) {
        if (!rb.kinematic_) {
            rb.velocity_ = bt::from(e.body->getLinearVelocity());
            rb.angular_velocity_ = bt::from(e.body->getAngularVelocity());
        }
        bt_->world.removeRigidBody(e.body.get());
        e.in_world = false;
    }
    while (e.compound->getNumChildShapes() > 0)
        e.compound->removeChildShapeByIndex(e.compound->getNumChildShapes() - 1);
    e.shapes.clear();
    Transform& bt_tf = rb.object().transform();
    Vec3 body_pos = bt_tf.position();
    Quat body_rot = bt_tf.rotation();
    Quat inv = body_rot.inverse();
    std::erase_if(e.colliders, [](Collider* c) { return !c->is_active_and_enabled(); });
    bool centred = true;
    for (Collider* c : e.colliders) {
        Transform& ct = c->object().transform();
        Quat rel_rot = inv * ct.rotation();
        Vec3 rel_pos = inv.rotate(ct.position() + ct.rotation().rotate(c->center()) - body_pos) - rb.com_;
        centred = centred && dot(rel_pos, rel_pos) < 1e-12f && std::fabs(rel_rot.x) < 1e-6f &&
                  std::fabs(rel_rot.y) < 1e-6f && std::fabs(rel_rot.z) < 1e-6f;
        std::unique_ptr<btCollisionShape> shape = make_bullet_shape(c->shape(ct.lossy_scale()), ShapeUse::OnBody);
        e.compound->addChildShape(bt::transform(rel_pos, rel_rot), shape.get());
        e.shapes.push_back(std::move(shape));
    }
    // A body of one collider centred on its centre of mass (a crate) carries that shape itself,
    // as a plain Bullet body would, so its contacts skip the compound's own tests. The compound
    // still gives the inertia, so it moves as it would in the compound.
    btCollisionShape* shape = e.shapes.size() == 1 && centred ? e.shapes.front().get() : e.compound.get();
    btScalar mass = rb.kinematic_ ? 0 : rb.mass_;
    btVector3 inertia(0, 0, 0);
    if (!rb.kinematic_) {
        if (e.compound->getNumChildShapes() > 0)
            e.compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
    }
    btTransform start = bt::transform(body_pos + body_rot.rotate(rb.com_), body_rot);
    if (!e.body) {
        e.motion = std::make_unique<btDefaultMotionState>(start);
        btRigidBody::btRigidBodyConstructionInfo info(mass, e.motion.get(), shape, inertia);
        e.body = std::make_unique<btRigidBody>(info);
        e.body->setUserPointer(&e.handle);
    } else {
        e.body->setCollisionShape(shape);
        e.body->setMassProps(mass, inertia);
        e.body->updateInertiaTensor();
    }
    e.motion->setWorldTransform(start);
    e.body->setWorldTransform(start);
    e.body->setInterpolationWorldTransform(start);
    int flags =
        e.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    e.body->setCollisionFlags(flags);
    if (!e.colliders.empty())
        if (const auto& m = e.colliders.front()->material()) {
            e.body->setFriction(m->friction);
            e.body->setRestitution(m->bounciness);
        }
    bt_->world.addRigidBody(e.body.get(), kGroupSolid, kMaskSolid);
    bt_->world.updateSingleAabb(e.body.get());
    e.in_world = true;
    rb.body_ = e.body.get();
    rb.apply_settings();
    if (rb.kinematic_) {
        e.body->setLinearVelocity({0, 0, 0});
        e.body->setAngularVelocity({0, 0, 0});
    } else {
        e.body->setLinearVelocity(bt::to(rb.velocity_));
        e.body->setAngularVelocity(bt::to(rb.angular_velocity_));
    }
    e.body->activate(true);
    e.pose.read(rb.object(), true);
    // A kinematic body is drawn where the game put it; a simulated one between its steps.
    e.poses.reset(body_pos, body_rot);
    rb.object().set_physics_poses(rb.kinematic_ ? nullptr : &e.poses);
}

void PhysicsWorld::sync() {
    if (stepping_) return;
    if (!pending_.empty()) {
        std::vector<Collider*> batch;
        batch.swap(pending_);
        // Fixed scenery goes in after the rest. Bullet's broadphase tree puts each new box beside the
        // nearest one it holds, so a long row of boxes entered from one end builds a chain as deep as
        // the row is long, and each entry costs the whole chain: a road of many pieces enters spread
        // out instead (halves, then quarters...), which keeps the tree about as deep as the logarithm
        // of its boxes. A batch as small as a shipped course's keeps its own order.
        std::vector<Collider*> fixed;
        for (Collider* c : batch) {
            if (alive(c)) continue;
            if (batch.size() > kSpreadBatch && !c->is_sensor() && !c->is_trigger() && !c->attached_rigidbody())
                fixed.push_back(c);
            else
                resolve(*c);
        }
        for (std::size_t i : spread_order(fixed.size()))
            if (!alive(fixed[i])) resolve(*fixed[i]);
    }
    for (BodyEntry* e : body_order_)
        if (e->dirty) rebuild(*e);
}

// ---- stepping ----

PhysicsWorld::Carried* PhysicsWorld::carried_by(const Object& o) {
    const std::uint32_t tag = o.transform().watch_tag();
    if (tag == 0 || tag > carried_.size()) return nullptr;
    Carried& c = carried_[tag - 1];
    // A tag left by an object gone since, or by another scene's physics, is not this object's.
    return c.object == &o && c.serial == o.serial() ? &c : nullptr;
}

PhysicsWorld::Carried& PhysicsWorld::carry(Object& o) {
    if (Carried* c = carried_by(o)) return *c;
    std::uint32_t index;
    if (!free_carried_.empty()) {
        index = free_carried_.back();
        free_carried_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(carried_.size());
        carried_.emplace_back();
    }
    Carried& c = carried_[index];
    c.object = &o;
    c.serial = o.serial();
    o.transform().set_watch_tag(index + 1);
    return c;
}

void PhysicsWorld::drop_if_empty(Carried& c) {
    if (c.body || !c.loose.empty()) return;
    c.object = nullptr;
    free_carried_.push_back(static_cast<std::uint32_t>(&c - carried_.data()));
}

void PhysicsWorld::queue_moved(Object& o) {
    if (Carried* k = carried_by(o)) {
        if (BodyEntry* e = k->body; e && e->queued != check_stamp_) {
            e->queued = check_stamp_;
            check_bodies_.push_back(e);
        }
        for (LooseEntry* l : k->loose)
            if (l->queued != check_stamp_) {
                l->queued = check_stamp_;
                check_loose_.push_back(l);
            }
    }
    // A parent's move moves the children; only watched ones carry something of the physics.
    for (Object* child : o.children())
        if (child->transform().watched()) queue_moved(*child);
}

void PhysicsWorld::push_transforms() {
    // Only what was written since the last step is looked at: fixed scenery that stays put costs
    // nothing, however much of it there is.
    ++check_stamp_;
    check_bodies_.clear();
    check_loose_.clear();
    world_.take_moved_objects(moved_);
    for (Object* o : moved_) queue_moved(*o);
    poses_checked_ += check_bodies_.size() + check_loose_.size();
    for (BodyEntry* e : body_order_) {
        e->pre_velocity = bt::from(e->body->getLinearVelocity());
        e->pre_angular = bt::from(e->body->getAngularVelocity());
    }
    for (BodyEntry* e : check_bodies_) {
        Rigidbody& rb = *e->rb;
        if (e->pose.matches(rb.object())) continue;
        Transform& t = rb.object().transform();
        const Quat q = t.rotation();
        btTransform tf = bt::transform(t.position() + q.rotate(rb.com_), q);
        e->pose.read(rb.object(), true);
        if (rb.kinematic_) {
            // Kinematic bodies move through their motion state, so Bullet derives their velocity.
            e->motion->setWorldTransform(tf);
            e->body->activate(true);
            continue;
        }
        // Something placed the body (a reset): put it there, where rays see it at once.
        e->body->setWorldTransform(tf);
        e->body->setInterpolationWorldTransform(tf);
        e->motion->setWorldTransform(tf);
        e->body->activate(true);
        bt_->world.updateSingleAabb(e->body.get());
        e->poses.reset(t.position(), q);
    }
    // Sensors and riders move with their body every step.
    for (LooseEntry* l : followers_) {
        Transform& t = l->c->object().transform();
        const Quat q = t.rotation();
        l->obj->setWorldTransform(bt::transform(t.position() + q.rotate(l->c->center()), q));
    }
    // Fixed colliders whose object (or a parent) was written.
    for (LooseEntry* l : check_loose_) {
        if (l->pose.matches(l->c->object())) continue;
        Transform& t = l->c->object().transform();
        const Quat q = t.rotation();
        l->obj->setWorldTransform(bt::transform(t.position() + q.rotate(l->c->center()), q));
        l->pose.read(l->c->object(), true);
        // A sleeping fixed collider is not in Bullet's own bounds update; it goes back into the
        // broadphase only when its bounds changed.
        btVector3 lo, hi;
        l->shape->getAabb(l->obj->getWorldTransform(), lo, hi);
        if (lo == l->bounds_min && hi == l->bounds_max) continue;
        l->bounds_min = lo;
        l->bounds_max = hi;
        bt_->world.updateSingleAabb(l->obj.get());
    }
}

void PhysicsWorld::pull_transforms() {
    for (BodyEntry* e : body_order_) {
        Rigidbody& rb = *e->rb;
        if (rb.kinematic_) continue;
        if (!e->body->isActive()) {
            // Asleep: it stays where it is, drawn there too.
            e->poses.advance(e->poses.position, e->poses.rotation);
            continue;
        }
        const btTransform& tf = e->body->getWorldTransform();
        Quat q = bt::from(tf.getRotation());
        Vec3 p = bt::from(tf.getOrigin()) - q.rotate(rb.com_);
        // Written without noting the move (the physics knows it), unless a watched child (a body
        // riding on this one) must learn that its parent moved it.
        Object& o = rb.object();
        Transform& t = o.transform();
        const bool carries = std::any_of(o.children().begin(), o.children().end(),
                                         [](const Object* c) { return c->transform().watched(); });
        if (carries) {
            t.set_position(p);
            t.set_rotation(q);
        } else {
            t.set_pose_unnoted(p, q);
        }
        e->pose.read(o, true);
        e->poses.advance(p, q);
    }
}

void PhysicsWorld::step(float fixed_dt) {
    if (fixed_dt <= 0) return;
    sync();
    push_transforms();
    int substeps = std::max(1, static_cast<int>(std::ceil(fixed_dt / kBulletStep - 1e-4f)));
    stepping_ = true;
    bt_->dispatcher.tested = 0;
    bt_->world.stepSimulation(fixed_dt, substeps, fixed_dt / static_cast<float>(substeps));
    stepping_ = false;
    pull_transforms();
    // Sensors riding on bodies move with them before contacts are read.
    gather_contacts();
}

Collider* PhysicsWorld::collider_of(const btCollisionObject* o, int child) const {
    auto* h = static_cast<const Handle*>(o->getUserPointer());
    if (!h) return nullptr;
    if (h->collider) return h->collider;
    if (!h->body || h->body->colliders.empty()) return nullptr;
    if (child >= 0 && child < static_cast<int>(h->body->colliders.size()))
        return h->body->colliders[static_cast<std::size_t>(child)];
    return h->body->colliders.front();
}

bool PhysicsWorld::heard(const btCollisionObject* o) {
    auto* h = static_cast<const Handle*>(o->getUserPointer());
    if (!h) return false;
    // Entries go to the collider's object and to its body's (see send).
    if (h->owner && h->owner->object().hears_contacts()) return true;
    if (h->collider) return h->collider->object().hears_contacts();
    if (h->body)
        for (const Collider* c : h->body->colliders)
            if (c->object().hears_contacts()) return true;
    return false;
}

void PhysicsWorld::gather_contacts() {
    ++step_count_;
    if (step_count_ % kContactGraceSteps == 0)
        for (auto it = touching_.begin(); it != touching_.end();) {
            Touch& t = it->second;
            // Two sleeping things keep touching: Bullet does not look at their contact at all.
            if (!t.a->isActive() && !t.b->isActive()) {
                t.step = step_count_;
                t.asleep = true;
            }
            if (step_count_ - t.step > kContactGraceSteps)
                it = touching_.erase(it);
            else
                ++it;
        }
    btDispatcher& d = bt_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Nothing changes between things that sleep (fixed scenery always does).
        if (points == 0 || (!m->getBody0()->isActive() && !m->getBody1()->isActive())) continue;
        // Crates on the road that nobody on either side hears cost no more than this look.
        if (!heard(m->getBody0()) && !heard(m->getBody1())) continue;
        int best = 0;
        for (int k = 1; k < points; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(best).getDistance()) best = k;
        const btManifoldPoint& bp = m->getContactPoint(best);
        Collider* a = collider_of(m->getBody0(), bp.m_index0);
        Collider* b = collider_of(m->getBody1(), bp.m_index1);
        if (!a || !b || a == b) continue;
        const bool trigger = a->is_trigger() || b->is_trigger() || a->is_sensor() || b->is_sensor();
        float impulse = 0;
        for (int k = 0; k < points; ++k) impulse += static_cast<float>(m->getContactPoint(k).getAppliedImpulse());
        // The solver pushes on a contact a little before the two touch, to land a falling body
        // exactly: that step is the impact, with the speeds from before it.
        const bool touches = bp.getDistance() <= (trigger ? 0.0f : kTouchDistance) || (!trigger && impulse > 0);
        auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        // A contact already under way stays so while its manifold keeps points, so a resting
        // body's contact flickering around zero distance does not count as a new entry.
        if (auto it = touching_.find(key); it != touching_.end()) {
            Touch& t = it->second;
            if (touches || bp.getDistance() <= kTouchDistance || t.step == step_count_ - 1 || t.asleep)
                t.step = step_count_;
            t.asleep = false;
            continue;
        }
        if (!touches) continue;
        touching_[key] = {step_count_, m->getBody0(), m->getBody1(), false};
        Event ev;
        ev.a = a;
        ev.b = b;
        ev.trigger = trigger;
        if (!trigger) {
            Rigidbody* ra = a->attached_rigidbody();
            Rigidbody* rbb = b->attached_rigidbody();
            Vec3 at = bt::from(bp.getPositionWorldOnB());
            auto before = [&](Rigidbody* r) {
                auto it = r ? bodies_.find(r) : bodies_.end();
                if (it == bodies_.end()) return Vec3{};
                const BodyEntry& e = *it->second;
                return e.pre_velocity + cross(e.pre_angular, at - bt::from(e.body->getCenterOfMassPosition()));
            };
            Vec3 va = before(ra);
            Vec3 vb = before(rbb);
            // Bullet's normal points from B to A.
            Vec3 normal = bt::from(bp.m_normalWorldOnB);
            ev.for_a = {b, rbb, &b->object(), va - vb, impulse, {}};
            ev.for_b = {a, ra, &a->object(), vb - va, impulse, {}};
            for (int k = 0; k < points; ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                Vec3 pt = bt::from(p.getPositionWorldOnB());
                float sep = static_cast<float>(p.getDistance());
                ev.for_a.contacts.push_back({pt, normal, sep});
                ev.for_b.contacts.push_back({pt, -normal, sep});
            }
        }
        events_.push_back(std::move(ev));
    }
}

void PhysicsWorld::send(Collider& self, Collider& other, const Collision* collision) {
    // The collider's own object hears it, and so does its body's object when that is another one.
    Object* targets[2] = {&self.object(), nullptr};
    if (Rigidbody* rb = self.attached_rigidbody(); rb && &rb->object() != &self.object()) targets[1] = &rb->object();
    for (Object* o : targets) {
        if (!o || o->destroying() || !o->active_in_hierarchy() || !o->hears_contacts()) continue;
        // By place: components are only ever added (a handler may add one, which this entry then
        // passes by), so the places stand however the list grows.
        for (std::size_t i = 0, n = o->components().size(); i < n; ++i) {
            Component* c = o->components()[i].get();
            if (!c->is_active_and_enabled()) continue;
            if (collision)
                world_.invoke(*c, "on_collision_enter", [c, collision] { c->on_collision_enter(*collision); });
            else
                world_.invoke(*c, "on_trigger_enter", [c, &other] { c->on_trigger_enter(other); });
        }
    }
}

void PhysicsWorld::deliver_events() {
    // Swapped, so entries a handler's step adds wait for the next delivery; both lists keep
    // their room.
    delivering_.clear();
    delivering_.swap(events_);
    for (Event& ev : delivering_) {
        // A callback may have switched off either side since the step.
        if (!alive(ev.a) || !alive(ev.b)) continue;
        if (ev.trigger) {
            Collider* trig = ev.a->is_trigger() ? ev.a : ev.b;
            Collider* other = trig == ev.a ? ev.b : ev.a;
            send(*trig, *other, nullptr);
            if (alive(trig) && alive(other)) send(*other, *trig, nullptr);
        } else {
            send(*ev.a, *ev.b, &ev.for_a);
            if (alive(ev.a) && alive(ev.b)) send(*ev.b, *ev.a, &ev.for_b);
        }
    }
}

std::size_t PhysicsWorld::pairs_tested() const {
    return bt_->dispatcher.tested;
}

std::size_t PhysicsWorld::contact_count() const {
    std::size_t n = 0;
    const int manifolds = bt_->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
        if (bt_->dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++n;
    return n;
}

int PhysicsWorld::broadphase_depth() const {
    const btDbvtBroadphase& b = bt_->broadphase;
    int deepest = 0;
    for (const btDbvt& tree : b.m_sets)
        if (tree.m_root) deepest = std::max(deepest, btDbvt::maxdepth(tree.m_root));
    return deepest;
}

void PhysicsWorld::open_ray_area(Vec3 min, Vec3 max) {
    sync();
    bt_->ray_area.gather(bt_->broadphase, min, max);
    bt_->ray_area_open = true;
}

void PhysicsWorld::close_ray_area() {
    bt_->ray_area_open = false;
    bt_->ray_area.clear();
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit, const Rigidbody* ignore) {
    sync();
    RayQuery q;
    q.from = origin;
    q.to = origin + direction.normalized() * max_distance;
    q.group = kGroupSolid;
    q.mask = kGroupSolid;
    q.context = ignore;
    if (ignore)
        q.skip = [](const btCollisionObject* o, const void* skip) {
            auto* h = static_cast<const Handle*>(o->getUserPointer());
            return h && h->owner == skip;
        };
    RayQueryHit found;
    if (!cast_ray(bt_->broadphase, q, found, bt_->ray_area_open ? &bt_->ray_area : nullptr)) return false;
    auto* h = static_cast<const Handle*>(found.object->getUserPointer());
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.fraction * max_distance;
    hit.collider = collider_of(found.object, h && h->body ? found.child : -1);
    hit.rigidbody = h && h->body ? h->body->rb : nullptr;
    return true;
}

}  // namespace engine

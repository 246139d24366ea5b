#pragma once
// The scene's physics: a Bullet world stepped at the engine's fixed rate, the rigid bodies and
// colliders of active objects, raycasts, and the trigger and collision entries of each step.
//
// One per scene: the first collider or body that wakes creates the object "Physics" with a
// PhysicsScene component, which owns this world and installs it with World::set_physics. The
// object belongs to the scene, so loading another scene tears the physics down with it.
//
// Rate: the engine steps physics at 120 Hz (Time::fixed_delta_time) and runs as many steps in a
// frame as its game time holds (a frame's length is capped by Time). Each step here is one Bullet step of at most 1/120 s: the car's tyre
// forces are stiff at low speed and a 60 Hz step lets them overshoot into jitter; a longer
// engine step is split into equal Bullet substeps of at most that length.
//
// Cost: a step looks only at objects whose transforms were written since the step before (the
// physics watches what it keeps, see Transform::watch_moves), so fixed scenery that stays put is
// never read again; simulated bodies are written back without noting the move. Contact entries
// are followed only for pairs where a component on either side hears them
// (Object::hears_contacts). A step allocates nothing once its lists have grown.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/core/math.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/collision.hpp"
#include "platform/engine/physics/raycast_hit.hpp"

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public PhysicsStepper {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's installed physics, or null.
    static PhysicsWorld* of(const World& world);
    // The installed physics, creating the scene's "Physics" object when there is none.
    static PhysicsWorld& ensure(World& world);

    void step(float fixed_dt) override;
    void deliver_events() override;

    Vec3 gravity() const { return gravity_; }
    void set_gravity(Vec3 g);
    // The nearest solid (not trigger, not sensor) surface along the ray, skipping one body.
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit, const Rigidbody* ignore = nullptr);
    // Rays cast together near one place within a step (a car's wheels): while an area is open, a
    // raycast that stays inside the box from `min` to `max` tests only what one walk of the
    // broadphase found there, and gives the very hit it gives with no area open. Nothing may enter,
    // leave or move in the physics while one is open; a ray that leaves the box walks it all.
    void open_ray_area(Vec3 min, Vec3 max);
    void close_ray_area();

    // Runs at the start of every Bullet step, before gravity and the solver, so impulses given
    // here (a car's suspension and tyres) are part of that step's motion.
    class StepListener {
    public:
        virtual ~StepListener() = default;
        virtual void before_bullet_step(float dt) = 0;
    };
    void add_step_listener(StepListener* l);
    void remove_step_listener(StepListener* l);

    std::size_t body_count() const { return bodies_.size(); }
    std::size_t collider_count() const { return loose_.size() + in_body_.size(); }
    // The pairs of colliders the last step tested for contact (its narrow phase), the measure of
    // what the step cost: pairs of sleeping or fixed things are not tested.
    std::size_t pairs_tested() const;
    // The pairs of Bullet objects holding contact points after the last step (sleeping ones too).
    std::size_t contact_count() const;
    // The objects whose place the steps so far looked at, all told: those written (or under a
    // written parent) since the step before; fixed scenery that stays put is never looked at.
    std::size_t poses_checked() const { return poses_checked_; }
    // The touching pairs whose entries are followed: those where someone on either side hears
    // them (Object::hears_contacts). A listener that joins during a contact hears it begin.
    std::size_t contacts_followed() const { return touching_.size(); }
    // How many levels deep the broadphase's trees go: entering, moving or finding a box costs about
    // that many steps, so it stays near the logarithm of the boxes however they were added.
    int broadphase_depth() const;

    // Registration, called by the components as they are enabled and disabled.
    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    void add_body(Rigidbody& rb);
    void remove_body(Rigidbody& rb);
    // Mass, kinematic switch or centre of mass changed.
    void refresh_body(Rigidbody& rb);
    // Builds what was added or changed; steps and queries call it.
    void sync();
    // The owner goes away: forget every component without touching it further.
    void detach_all();

    struct BodyEntry;
    struct LooseEntry;
    struct Handle;
    class PoseChain;

private:
    struct Bullet;
    struct Event {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        Collision for_a, for_b;
    };
    struct PairHash {
        std::size_t operator()(const std::pair<Collider*, Collider*>& p) const {
            return std::hash<const void*>()(p.first) ^ (std::hash<const void*>()(p.second) * 31u);
        }
    };
    // Each touching pair: the step it was last seen touching, its two Bullet objects, and whether
    // both slept when last looked at (their contact is then not updated, and stands).
    struct Touch {
        long step = 0;
        const btCollisionObject* a = nullptr;
        const btCollisionObject* b = nullptr;
        bool asleep = false;
    };
    using PairSet = std::unordered_map<std::pair<Collider*, Collider*>, Touch, PairHash>;

    // Fixed colliders of a batch larger than this enter the broadphase spread out (see sync).
    static constexpr std::size_t kSpreadBatch = 512;

    void resolve(Collider& c);
    void rebuild(BodyEntry& e);
    void add_loose(Collider& c, Rigidbody* rides_on);
    void push_transforms();
    // Puts what a moved object (and its watched children) carries on this step's lists to check.
    void queue_moved(Object& o);
    // What of the physics an object carries: its body, its fixed colliders. Found from the tag the
    // physics keeps in the object's transform.
    struct Carried {
        const Object* object = nullptr;
        std::uint64_t serial = 0;
        BodyEntry* body = nullptr;
        std::vector<LooseEntry*> loose;
    };
    Carried* carried_by(const Object& o);
    Carried& carry(Object& o);
    void drop_if_empty(Carried& c);
    void pull_transforms();
    void gather_contacts();
    // Someone on this side hears its entries.
    static bool heard(const btCollisionObject* o);
    Collider* collider_of(const btCollisionObject* o, int child) const;
    bool alive(const Collider* c) const;
    void drop_from_loose_order(LooseEntry& e);
    void forget_pairs(const Collider* c);
    void send(Collider& self, Collider& other, const Collision* collision);

    World& world_;
    Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<Bullet> bt_;
    std::unordered_map<Rigidbody*, std::unique_ptr<BodyEntry>> bodies_;
    std::vector<BodyEntry*> body_order_;
    std::unordered_map<Collider*, std::unique_ptr<LooseEntry>> loose_;
    // In the order they were added; a removed one leaves a hole (null) until the list is packed.
    std::vector<LooseEntry*> loose_order_;
    std::size_t loose_order_holes_ = 0;
    std::unordered_map<Collider*, BodyEntry*> in_body_;
    std::vector<Collider*> pending_;
    std::vector<StepListener*> listeners_;
    std::vector<StepListener*> calling_;
    bool stepping_ = false;
    PairSet touching_;
    long step_count_ = 0;
    std::vector<Event> events_;
    std::vector<Event> delivering_;
    // The moved objects taken from the world at this step, and what they carry to check: kept
    // between steps so a step allocates nothing.
    std::vector<Object*> moved_;
    std::vector<BodyEntry*> check_bodies_;
    std::vector<LooseEntry*> check_loose_;
    // Loose entries moving with a body (sensors, triggers riding on it), updated every step.
    std::vector<LooseEntry*> followers_;
    long check_stamp_ = 0;
    std::size_t poses_checked_ = 0;
    std::vector<Carried> carried_;
    std::vector<std::uint32_t> free_carried_;
};

}  // namespace engine

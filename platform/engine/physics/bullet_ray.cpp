// Ray tests against the physics world's objects, exact for boxes.
//
// Bullet casts rays at convex shapes with GJK, in single precision. Against a box hundreds of
// metres across (a ground slab) the separating direction it finds near the surface is noise: at the
// moment the ray reaches the face it can point into the box, and the cast then drops the hit as
// motion away from the surface. Short rays that start close above a large slab (a wheel's, with
// its suspension compressed) miss now and then. Boxes are therefore met with the slab method in
// the box's own frame, which is exact at any size; other shapes go to Bullet.
#include "platform/engine/physics/bullet_ray.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <utility>

#include "platform/engine/physics/bullet_convert.hpp"

namespace engine {

namespace {

// Where the ray from + t (to - from), t in [0, 1], enters the box. A ray that starts inside the box
// does not meet it, as with the other shapes.
bool ray_box(const btVector3& from, const btVector3& to, const btTransform& tf, const btVector3& half, btScalar& t_hit,
             btVector3& normal) {
    const btTransform inv = tf.inverse();
    const btVector3 o = inv * from;
    const btVector3 d = inv.getBasis() * (to - from);
    btScalar t0 = -BT_LARGE_FLOAT, t1 = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < SIMD_EPSILON) {
            if (btFabs(o[i]) > half[i]) return false;
            continue;
        }
        btScalar a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
        // Going up the axis the ray enters through the face on its minus side.
        btScalar s = -1;
        if (a > b) {
            std::swap(a, b);
            s = 1;
        }
        if (a > t0) {
            t0 = a;
            axis = i;
            side = s;
        }
        if (b < t1) t1 = b;
        if (t0 > t1) return false;
    }
    if (axis < 0 || t0 < 0 || t0 > 1) return false;
    t_hit = t0;
    btVector3 n(0, 0, 0);
    n[axis] = side;
    normal = tf.getBasis() * n;
    return true;
}

struct Query : btBroadphaseRayCallback {
    const RayQuery& q;
    btVector3 from, to;
    btTransform from_tf, to_tf;
    RayQueryHit& best;
    bool found = false;

    Query(const RayQuery& query, RayQueryHit& hit)
        : q(query), from(bt::to(query.from)), to(bt::to(query.to)), best(hit) {
        from_tf.setIdentity();
        from_tf.setOrigin(from);
        to_tf.setIdentity();
        to_tf.setOrigin(to);
        // What the broadphase's tree walk needs, as Bullet's own ray test sets it.
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
        }
        m_lambda_max = dir.dot(to - from);
        best.fraction = 1;
    }

    void take(btScalar fraction, const btVector3& normal, const btCollisionObject* o, int child) {
        found = true;
        best.fraction = static_cast<float>(fraction);
        best.normal = bt::from(normal.normalized());
        best.object = o;
        best.child = child;
    }

    void test(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& tf, int child) {
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar t;
            btVector3 n;
            const auto* box = static_cast<const btBoxShape*>(shape);
            if (ray_box(from, to, tf, box->getHalfExtentsWithMargin(), t, n) && (!found || t < best.fraction))
                take(t, n, o, child);
            return;
        }
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                test(o, compound->getChildShape(i), tf * compound->getChildTransform(i), i);
            return;
        }
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        // Bullet's default subsimplex cast is off by centimetres on large shapes; GJK is exact.
        cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        cb.m_closestHitFraction = found ? best.fraction : 1;
        btCollisionWorld::rayTestSingle(from_tf, to_tf, const_cast<btCollisionObject*>(o), shape, tf, cb);
        if (cb.hasHit() && (!found || cb.m_closestHitFraction < best.fraction))
            take(cb.m_closestHitFraction, cb.m_hitNormalWorld, o, child);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (found && best.fraction == 0) return false;
        if (!(proxy->m_collisionFilterGroup & q.mask) || !(q.group & proxy->m_collisionFilterMask)) return true;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (q.skip && q.skip(o, q.context)) return true;
        test(o, o->getCollisionShape(), o->getWorldTransform(), -1);
        return true;
    }
};

}  // namespace

void RayArea::gather(btDbvtBroadphase& broadphase, Vec3 min, Vec3 max) {
    min_ = min;
    max_ = max;
    leaves_.clear();
    struct Collect : btDbvt::ICollide {
        std::vector<const btDbvtNode*>& out;
        explicit Collect(std::vector<const btDbvtNode*>& leaves) : out(leaves) {}
        void Process(const btDbvtNode* leaf) override { out.push_back(leaf); }
    } collect(leaves_);
    const btDbvtVolume box = btDbvtVolume::FromMM(bt::to(min), bt::to(max));
    // Both trees in the order the broadphase's own ray walk takes them, each walked depth first
    // with the same child order as that walk, so the leaves stand in the order a ray meets them.
    for (const btDbvt& tree : broadphase.m_sets) tree.collideTV(tree.m_root, box, collect);
}

bool RayArea::holds(Vec3 from, Vec3 to) const {
    auto inside = [this](Vec3 p) {
        return p.x > min_.x && p.y > min_.y && p.z > min_.z && p.x < max_.x && p.y < max_.y && p.z < max_.z;
    };
    return inside(from) && inside(to);
}

bool cast_ray(btBroadphaseInterface& broadphase, const RayQuery& query, RayQueryHit& hit, const RayArea* area) {
    Query q(query, hit);
    if (area && area->holds(query.from, query.to)) {
        // The leaves the ray's own walk would reach: those whose box the ray crosses, tested as that
        // walk tests them (a box round a crossed box is crossed too, so the walk reaches them all).
        const btVector3 none(0, 0, 0);
        for (const btDbvtNode* leaf : area->leaves()) {
            btVector3 bounds[2] = {leaf->volume.Mins() - none, leaf->volume.Maxs() - none};
            btScalar tmin = 1, lambda_min = 0;
            if (btRayAabb2(q.from, q.m_rayDirectionInverse, q.m_signs, bounds, tmin, lambda_min, q.m_lambda_max))
                q.process(static_cast<const btBroadphaseProxy*>(leaf->data));
        }
    } else {
        broadphase.rayTest(q.from, q.to, q);
    }
    if (!q.found) return false;
    hit.point = query.from + (query.to - query.from) * hit.fraction;
    return true;
}

}  // namespace engine

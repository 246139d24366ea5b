// Positions, rotations and scales, local and in the world.
#include "platform/engine/core/transform.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

const Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transform_point(position_) : position_;
}

void Transform::set_position(Vec3 world_position) {
    const Transform* p = parent();
    // The world point goes through the parent's current pose, so a parent that is to move as well
    // must be placed first.
    position_ = p ? p->inverse_transform_point(world_position) : world_position;
    changed();
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    // Normalized at each level, so rounding does not build up along a deep chain of parents.
    return p ? (p->rotation() * rotation_).normalized() : rotation_;
}

void Transform::set_rotation(Quat world_rotation) {
    const Transform* p = parent();
    set_local_rotation(p ? p->rotation().inverse() * world_rotation : world_rotation);
}

void Transform::set_pose_unnoted(Vec3 world_position, Quat world_rotation) {
    // With the watch off, changed() skips note_move() but still counts the writes and refreshes
    // plain_.
    const bool watched = watched_;
    watched_ = false;
    set_position(world_position);
    set_rotation(world_rotation);
    watched_ = watched;
}

void Transform::note_move() {
    // Keeps changed() from listing the object again until the world's list is taken.
    noted_ = true;
    owner_.world().note_moved(owner_);
}

Vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? engine::scale(p->lossy_scale(), scale_) : scale_;
}

Vec3 Transform::transform_point(Vec3 local) const {
    transform_points(&local, 1);
    return local;
}

void Transform::transform_points(Vec3* points, std::size_t count) const {
    // Each pass lifts the points one level: with this at (1,0,0) under a parent at (10,0,0) of
    // scale 2, the local origin becomes (1,0,0), then (12,0,0).
    for (const Transform* t = this; t; t = t->parent()) {
        const Vec3 at = t->position_;
        if (t->plain_) {
            for (std::size_t i = 0; i < count; ++i) points[i] = at + points[i];
        } else {
            const Quat q = t->rotation_;
            const Vec3 s = t->scale_;
            for (std::size_t i = 0; i < count; ++i) points[i] = at + q.rotate(engine::scale(points[i], s));
        }
    }
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    const Transform* p = parent();
    // Ancestors are undone first, from the root down, then this level's move, turn and scale in
    // that order.
    Vec3 in_parent = p ? p->inverse_transform_point(world) : world;
    Vec3 v = rotation_.inverse().rotate(in_parent - position_);
    // An axis scaled to zero cannot be undone; dividing by one keeps the result finite.
    auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
    return {v.x / safe(scale_.x), v.y / safe(scale_.y), v.z / safe(scale_.z)};
}

}  // namespace engine

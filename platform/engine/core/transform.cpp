// Positions, rotations and scales, local and in the world.
#include "platform/engine/core/transform.hpp"

#include "platform/engine/core/object.hpp"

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
    position_ = p ? p->inverse_transform_point(world_position) : world_position;
    changed();
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * rotation_).normalized() : rotation_;
}

void Transform::set_rotation(Quat world_rotation) {
    const Transform* p = parent();
    set_local_rotation(p ? p->rotation().inverse() * world_rotation : world_rotation);
}

Vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? engine::scale(p->lossy_scale(), scale_) : scale_;
}

Vec3 Transform::transform_point(Vec3 local) const {
    Vec3 mine = plain_ ? position_ + local : position_ + rotation_.rotate(engine::scale(local, scale_));
    const Transform* p = parent();
    return p ? p->transform_point(mine) : mine;
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    const Transform* p = parent();
    Vec3 in_parent = p ? p->inverse_transform_point(world) : world;
    Vec3 v = rotation_.inverse().rotate(in_parent - position_);
    auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
    return {v.x / safe(scale_.x), v.y / safe(scale_.y), v.z / safe(scale_.z)};
}

}  // namespace engine

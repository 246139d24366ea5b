#pragma once
// Position, rotation and scale of an object relative to its parent.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/engine/core/math.hpp"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 local_position() const { return position_; }
    void set_local_position(Vec3 p) {
        position_ = p;
        changed();
    }
    Quat local_rotation() const { return rotation_; }
    void set_local_rotation(Quat q) {
        rotation_ = q.normalized();
        changed();
    }
    // Local Euler angles in degrees, each in [0, 360).
    Vec3 local_euler_angles() const { return rotation_.euler_angles(); }
    // A pose written every frame mostly repeats its angles (a seated figure's legs), often after
    // a rest pose of no turn at all: no turn is the identity at once, other angles are turned into
    // a rotation again only when they differ from the last ones, so it is always exactly
    // Quat::euler of the angles given.
    void set_local_euler_angles(Vec3 degrees) {
        static constexpr Vec3 kNoTurn{};
        rotation_ = std::memcmp(&degrees, &kNoTurn, sizeof(Vec3)) == 0 ? Quat{} : euler_.of(degrees);
        changed();
    }
    Vec3 local_scale() const { return scale_; }
    void set_local_scale(Vec3 s) {
        scale_ = s;
        changed();
    }

    Vec3 position() const;
    void set_position(Vec3 world_position);
    Quat rotation() const;
    void set_rotation(Quat world_rotation);
    Vec3 euler_angles() const { return rotation().euler_angles(); }
    void set_euler_angles(Vec3 degrees) { set_rotation(Quat::euler(degrees)); }
    Vec3 lossy_scale() const;

    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }

    Vec3 transform_point(Vec3 local) const;
    // Places several points at once (the corners of a box), each to the very numbers
    // transform_point gives it, walking up the parents once for all of them.
    void transform_points(Vec3* points, std::size_t count) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    void rotate(Vec3 euler_degrees) { set_local_rotation(rotation_ * Quat::euler(euler_degrees)); }
    // The same turn as rotate() with the rotation already worked out (see EulerStep).
    void turn(const Quat& step) { set_local_rotation(rotation_ * step); }
    void translate(Vec3 delta) {
        position_ += delta;
        changed();
    }

    // Counts writes to the local placement (a write of the same values counts too), so a reader
    // that saw the same count knows nothing was written since.
    std::uint32_t changes() const { return changes_; }

    // Watching: a system that keeps its own copy of where objects are (the physics) watches each
    // of them and every parent above (a parent's move moves its children). The first write to a
    // watched transform after the world's list was last taken, or a new parent, puts its object on
    // that list (World::take_moved_objects), so the system looks at what moved instead of checking
    // every copy each step. A watch is never taken back: a move of an object nobody keeps a copy of
    // any more costs its watcher one look.
    void watch_moves() { watched_ = true; }
    bool watched() const { return watched_; }
    // A number the watcher keeps here to find its own record of the object at once (0: none).
    std::uint32_t watch_tag() const { return watch_tag_; }
    void set_watch_tag(std::uint32_t tag) { watch_tag_ = tag; }
    // Puts the object at a world pose without noting the move: for the watcher writing back what
    // it keeps itself (the simulated bodies' poses after a physics step).
    void set_pose_unnoted(Vec3 world_position, Quat world_rotation);

private:
    friend class Object;
    friend class World;
    const Transform* parent() const;
    void note_move();
    Object& owner_;
    // Beside the owner, read with it when a pose is checked for changes or a point placed.
    std::uint32_t changes_ = 0;
    bool watched_ = false;
    // On the world's list of moved objects.
    bool noted_ = false;
    std::uint32_t watch_tag_ = 0;
    // Unit scale, no turn and no negative zero in the position: placing a point is then adding
    // the position, which gives the very numbers the full scale-turn-move would (for finite
    // points). Most parts sit in their parents this way.
    bool plain_ = true;
    // The last angles other than none that were written, with their rotation.
    EulerStep euler_;
    Vec3 position_{};
    Quat rotation_{};
    Vec3 scale_{1, 1, 1};
    void changed() {
        ++changes_;
        if (watched_ && !noted_) note_move();
        auto positive = [](float v) { return v != 0 || !std::signbit(v); };
        plain_ = scale_ == Vec3{1, 1, 1} && rotation_.x == 0 && rotation_.y == 0 && rotation_.z == 0 &&
                 rotation_.w == 1 && positive(position_.x) && positive(position_.y) && positive(position_.z);
    }
};

}  // namespace engine

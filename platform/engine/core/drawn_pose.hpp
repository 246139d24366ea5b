#pragma once
// Where a simulated object is drawn between physics steps: its last two physics poses, and the
// rigid shift that takes anything riding on it from the last pose to the drawn one.
//
// Physics runs at a fixed rate and frames come when they come, so a frame usually ends part of
// the way to the next step. Drawing the last state as is makes smooth motion stutter; drawing
// between the last two states at the frame's share of a step (Time::fixed_step_fraction) keeps
// it smooth, one step behind. A frame that ends exactly on a step (a fixed frame time that is a
// whole number of steps, as headless runs and tests use) draws the last state itself. Only
// drawing reads this: game logic keeps reading the physics pose in the transform.

#include "platform/engine/core/math.hpp"

namespace engine {

class Object;

// The last two world poses the physics gave an object (its origin and rotation).
struct PhysicsPoses {
    Vec3 previous_position, position;
    Quat previous_rotation, rotation;

    // Both states become this pose: a body placed by hand or just built does not sweep there.
    void reset(Vec3 p, Quat q);
    // A new step's pose: the last becomes the previous.
    void advance(Vec3 p, Quat q);
};

// The rigid move from the last physics pose to the drawn pose.
struct PoseShift {
    Quat turn{};
    Vec3 pivot{}, moved_pivot{};

    // A world point or rotation as drawn.
    Vec3 point(Vec3 p) const { return moved_pivot + turn.rotate(p - pivot); }
    Quat rotation(Quat q) const { return (turn * q).normalized(); }
    bool moves() const { return !(turn == Quat{}) || !(pivot == moved_pivot); }

    // At `fraction` of a step past the last state: the previous state at a fraction just above
    // 0, the last one at exactly 0 (the frame ended on a step).
    static PoseShift between(const PhysicsPoses& poses, float fraction);
};

// The shift the object is drawn with: that of the nearest object at or above it that the physics
// keeps poses for, or of the object it is drawn with (a camera riding on a car). None: no shift.
PoseShift drawn_shift(const Object& object, float fraction);

// Spherical interpolation of unit rotations along the shorter way.
Quat slerp(Quat a, Quat b, float t);

}  // namespace engine

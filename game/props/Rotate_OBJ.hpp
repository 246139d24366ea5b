#pragma once
// Scenery that spins about its own Z axis (plus when `Left`, minus when only `right`) at a rate set
// by `Value`, only while the game runs at normal speed.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace game {

class Rotate_OBJ : public engine::Component {
public:
    bool Left = true;
    bool right = false;
    // Degrees turned per second of game time, given as the 60 fps frame's share: 0.1 turns 0.1
    // degrees in each 1/60 s, 6 degrees a second, at any frame rate.
    float Value = 0.1f;

    void update() override;

protected:
    // The local axis it turns about.
    virtual engine::Vec3 axis() const { return {0, 0, 1}; }

private:
    // The turn of a frame, worked out again only when the step (or the frame's length) changes.
    engine::EulerStep step_;
};

// The same spinner about its own X axis.
class Rotate_OBJ_X : public Rotate_OBJ {
protected:
    engine::Vec3 axis() const override { return {1, 0, 0}; }
};

// The same spinner about its own Y (up) axis: the garage's turntable.
class Rotate_OBJ_Y : public Rotate_OBJ {
protected:
    engine::Vec3 axis() const override { return {0, 1, 0}; }
};

}  // namespace game

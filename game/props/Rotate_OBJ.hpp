#pragma once
// Scenery that spins about its own Z axis by `Value` degrees a frame (plus when `Left`, minus when
// only `right`), only while the game runs at normal speed.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace game {

class Rotate_OBJ : public engine::Component {
public:
    bool Left = true;
    bool right = false;
    float Value = 0.1f;

    void update() override;

protected:
    // The local axis it turns about.
    virtual engine::Vec3 axis() const { return {0, 0, 1}; }

private:
    // The turn of a frame, worked out again only when the step changes.
    engine::EulerStep step_;
};

// The same spinner about its own X axis.
class Rotate_OBJ_X : public Rotate_OBJ {
protected:
    engine::Vec3 axis() const override { return {1, 0, 0}; }
};

}  // namespace game

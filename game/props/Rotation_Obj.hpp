#pragma once
// Scenery that turns about its own Y axis at a rate set by `value`, paused or not: it runs on real
// time, so a stopped game clock does not stop it.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace game {

class Rotation_Obj : public engine::Component {
public:
    // Degrees turned per second of real (unscaled) time, given as the 60 fps frame's share: 0.3
    // turns 0.3 degrees in each 1/60 s, 18 degrees a second, at any frame rate and time scale.
    float value = 0.3f;

    void update() override;

private:
    // The turn of a frame, worked out again only when the step (or the frame's length) changes.
    engine::EulerStep step_;
};

}  // namespace game

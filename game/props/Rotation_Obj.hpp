#pragma once
// Scenery that turns about its own Y axis by `value` degrees every frame, paused or not.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace game {

class Rotation_Obj : public engine::Component {
public:
    float value = 0.3f;

    void update() override;

private:
    // The turn of a frame, worked out again only when the step changes.
    engine::EulerStep step_;
};

}  // namespace game

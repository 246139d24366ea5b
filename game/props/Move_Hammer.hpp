#pragma once
// A hammer that swings about its local X axis: one way while `Move` is set, back the other way
// while it is clear, the flag flipping every 3 s. Steps are per frame.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace game {

class Move_Hammer : public engine::Component {
public:
    // Degrees turned per frame.
    float value = 0;
    bool Move = true;

    void start() override;
    void update() override;
    engine::Routine Delay_Move();

private:
    // The turn of a frame, worked out again only when the step changes.
    engine::EulerStep step_;
};

}  // namespace game

#pragma once
// A diamond pickup: spins one way and back for equal random stretches, and pays one coin to the
// purse and to the level's tally when anything enters it, then disappears in a burst of sparks.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace game {

class Diamond_Collect : public engine::Component {
public:
    bool Rotate = false;
    // Spin in degrees per second of game time, given as the 60 fps frame's share: 1 turns 1 degree
    // in each 1/60 s, 60 degrees a second, at any frame rate. It runs on game time, as the
    // direction routine does, so both stretches of a turn cover the same angle.
    float Value = 1;

    void start() override;
    void update() override;
    void on_trigger_enter(engine::Collider& other) override;
    engine::Routine Delay_Rotate();

private:
    // The turn of a frame, worked out again only when the step (or the frame's length) changes.
    engine::EulerStep step_;
};

}  // namespace game

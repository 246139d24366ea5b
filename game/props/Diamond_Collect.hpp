#pragma once
// A diamond pickup: spins one way and back for equal random stretches, and pays one coin to the
// purse and to the level's tally when anything enters it, then disappears.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace game {

class Diamond_Collect : public engine::Component {
public:
    bool Rotate = false;
    // Spin step in degrees per frame.
    float Value = 1;

    void start() override;
    void update() override;
    void on_trigger_enter(engine::Collider& other) override;
    engine::Routine Delay_Rotate();

private:
    // The turn of a frame, worked out again only when the step changes.
    engine::EulerStep step_;
};

}  // namespace game

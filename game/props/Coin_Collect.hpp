#pragma once
// A coin marker: when the level starts it places a "Diamond" at its own spot, then spins about
// its own X axis in the one direction `Rotate` gives.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace game {

class Coin_Collect : public engine::Component {
public:
    bool Rotate = false;
    // Spin step in degrees per frame.
    float Value = 1;

    void start() override;
    void update() override;

private:
    // The turn of a frame, worked out again only when the step changes.
    engine::EulerStep step_;
};

}  // namespace game

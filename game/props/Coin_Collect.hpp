#pragma once
// A coin marker: when the level starts it places a "Diamond" at its own spot, then spins about
// its own X axis in the one direction `Rotate` gives; once its diamond is taken it goes too, so
// nothing of it stands between the camera and the car that drove through it.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {

class Coin_Collect : public engine::Component {
public:
    bool Rotate = false;
    // Spin in degrees per second of game time, given as the 60 fps frame's share: 1 turns 1 degree
    // in each 1/60 s, 60 degrees a second, at any frame rate. It runs on game time, as the
    // diamonds it places do.
    float Value = 1;

    void start() override;
    void update() override;

private:
    // The turn of a frame, worked out again only when the step (or the frame's length) changes.
    engine::EulerStep step_;
    engine::Ref<engine::Object> diamond_;
};

}  // namespace game

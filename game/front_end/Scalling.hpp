#pragma once
// Makes its element breathe between about 105 % and 120 % of its size, on real time.

#include "platform/engine/core/component.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

class Scalling : public engine::Component {
public:
    // Share of the way to its turning target per second of real time, given as the 60 fps frame's
    // share (clamped to 0..1): 0.025 eases 2.5 % of the way in each 1/60 s, at any frame rate.
    float Speed = 0.025f;
    void update() override;
    bool growing() const { return Scaling; }

private:
    bool Scaling = false;
    tween::EaseShare ease_;
};

}  // namespace game

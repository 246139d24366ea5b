#pragma once
// A pole that rises from the road and sinks back: every 3 s it switches between its start height
// and a height `value` below (or above) it, easing a fixed share of the way each frame.

#include "platform/engine/core/component.hpp"

namespace game {

class Move_Pole : public engine::Component {
public:
    // The two local heights.
    float st = 0;
    float end = 0;
    // Travel distance.
    float value = 0;
    bool Move = true;
    bool down = true;
    bool up = false;

    // Share of the remaining distance covered each frame.
    static constexpr float kEase = 0.009f;

    void start() override;
    void update() override;
    engine::Routine Delay_Move();
};

}  // namespace game

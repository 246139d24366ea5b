#pragma once
// A pole that rises from the road and sinks back: every 3 s it switches between its start height
// and a height `value` below (or above) it, easing a fixed share of the way each second.

#include "platform/engine/core/component.hpp"
#include "platform/tween/per_second.hpp"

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

    // Share of the remaining distance covered per second of game time, given as the 60 fps
    // frame's share: 0.9 % of what is left in each 1/60 s, about 42 % in a second, 80 % in the 3 s
    // of a phase, at any frame rate.
    static constexpr float kEase = 0.009f;

    void start() override;
    void update() override;
    engine::Routine Delay_Move();

private:
    tween::EaseShare ease_;
};

}  // namespace game

#pragma once
// A hammer that swings about its local X axis like a pendulum between two ends: one way while
// `Move` is set, back the other way while it is clear, the flag flipping every 3 s. It swings at a
// rate per second of game time, so the same at any frame rate, and holds at an end until the flag
// flips, for as long as it runs.

#include <cstdint>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace game {

class Move_Hammer : public engine::Component {
public:
    // How fast it swings: degrees per second of game time, given as the 60 fps frame's share (1.5
    // swings 1.5 degrees in each 1/60 s, 90 degrees a second, at any frame rate). While `Move` is
    // set it turns by minus `value`, while it is clear by plus `value`.
    float value = 0;
    bool Move = true;

    // The two ends of the swing, in degrees about its own X axis from hanging straight down: a turn
    // in the minus direction stops at kLowestAngle (read back as 270, the hammer level along its
    // beam), one in the plus direction at kHighestAngle (read back as 80) on the other side.
    static constexpr float kLowestAngle = -90;
    static constexpr float kHighestAngle = 80;

    void start() override;
    void update() override;
    engine::Routine Delay_Move();

private:
    // Reads the swing from the placement: the angle as its local X Euler angle gives it, and the
    // turn it hangs from.
    void read_swing();

    // Where it is in its swing, degrees from hanging straight down.
    float angle_ = 0;
    // Its local rotation hanging straight down; the swing is this turned by `angle_` about X.
    engine::Quat hanging_{};
    // The placement count after its own last write: another count means the hammer was placed
    // anew by something else, and the swing is read again from where it was put.
    std::uint32_t placed_ = 0;
};

}  // namespace game

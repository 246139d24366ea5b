#pragma once
// Spins its element counter-clockwise with Left, clockwise with Right: 2 degrees a 60 fps frame,
// 120 degrees a second of real time at any frame rate, whatever the game's speed.

#include "platform/engine/core/component.hpp"

namespace game {

class Rotate_Image : public engine::Component {
public:
    bool Left = false;
    bool Right = true;
    void update() override;

    // Degrees per second of real time, given as the 60 fps frame's share.
    static constexpr float kStep = 2;
};

}  // namespace game

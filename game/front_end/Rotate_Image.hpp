#pragma once
// Spins its element 2 degrees a frame: counter-clockwise with Left, clockwise with Right.

#include "platform/engine/core/component.hpp"

namespace game {

class Rotate_Image : public engine::Component {
public:
    bool Left = false;
    bool Right = true;
    void update() override;
};

}  // namespace game

#pragma once
// Turns the scene's sky 2 degrees per second of game time.

#include "platform/engine/core/component.hpp"

namespace game {

class Sky_Rotation : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 2;

    void update() override;
};

}  // namespace game

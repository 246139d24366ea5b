#pragma once
// Turns the scene's sky 3 degrees per second of game time from wherever it stands (the renderer
// benchmark's sky; a level's sky turns with Sky_Rotation, from the level's clock).

#include "platform/engine/core/component.hpp"

namespace game {

class SkyTurn final : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 3;
    void update() override;
};

}  // namespace game

#pragma once
// A release switch: anything that hits it sets every ball in `Ball` loose.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {

class Ball_Move_Start : public engine::Component {
public:
    // Balls with kinematic bodies, tagged "BALL".
    std::vector<engine::Ref<engine::Object>> Ball;

    void on_collision_enter(const engine::Collision& collision) override;
};

}  // namespace game

#pragma once
// A ball that hangs still (its body kinematic) until anything hits it; then it falls and rolls.

#include "platform/engine/core/component.hpp"

namespace game {

class Ball_Move : public engine::Component {
public:
    void on_collision_enter(const engine::Collision& collision) override;
};

}  // namespace game

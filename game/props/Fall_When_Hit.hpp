#pragma once
// Keeps a loose prop floating just above the road, so that resting on it does not count as a hit;
// the first real hit gives it back its weight.

#include "platform/engine/core/component.hpp"

namespace game {

class Fall_When_Hit : public engine::Component {
public:
    void on_collision_enter(const engine::Collision& collision) override;
};

}  // namespace game

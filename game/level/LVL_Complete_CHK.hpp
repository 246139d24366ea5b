#pragma once
// The goal pad: the level is complete once each of the four wheels has entered it, not
// necessarily all at the same time.

#include "platform/engine/core/component.hpp"

namespace game {

class LVL_Complete_CHK : public engine::Component {
public:
    bool FL = false;
    bool FR = false;
    bool RL = false;
    bool RR = false;

    void start() override;
    void update() override;
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game

#pragma once
// Turns a steering wheel model with the published steering angle.

#include "platform/engine/core/component.hpp"

namespace game {

class Steering_Rotate : public engine::Component {
public:
    void update() override;
};

}  // namespace game

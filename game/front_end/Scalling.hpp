#pragma once
// Makes its element breathe between about 105 % and 120 % of its size.

#include "platform/engine/core/component.hpp"

namespace game {

class Scalling : public engine::Component {
public:
    float Speed = 0.025f;
    void update() override;
    bool growing() const { return Scaling; }

private:
    bool Scaling = false;
};

}  // namespace game

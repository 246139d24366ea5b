#pragma once
// Turns its object about y at a steady rate, in degrees per second of game time (the renderer
// benchmark's boxes, so every frame's shadows are new).

#include "platform/engine/core/component.hpp"

namespace game {

class Spin final : public engine::Component {
public:
    explicit Spin(float degrees_per_second) : rate_(degrees_per_second) {}
    void update() override;

private:
    float rate_;
};

}  // namespace game

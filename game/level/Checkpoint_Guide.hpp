#pragma once
// The HUD's way to the next checkpoint: which one it is ("CHECKPOINT 2/4", then "GOAL" once all
// are passed), how far it is in a straight line (whole metres) and an arrow pointing to it from
// the car's heading (one of eight). The checkpoints are taken in the order they were made, which
// is their order along the road; the goal is the object named "Goal".

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class PlayArea;

class Checkpoint_Guide : public engine::Component {
public:
    engine::Ref<PlayArea> playArea;
    engine::Ref<engine::Text> Guide_TXT, Arrow_TXT;

    // The arrow for a target `bearing` degrees right of the car's heading (-180 to 180).
    static const char* arrow_for(float bearing);

    int execution_order() const override { return 60; }
    void update() override;
};

}  // namespace game

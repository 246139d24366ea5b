#pragma once
// A car lost over the water or the drop keeps falling, and a car that still moves cannot be put
// back: while the failed screen is up the player's car is held where it is, so a continue finds
// it still and takes it to the last checkpoint.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {

class PlayArea;

class HoldCarWhileFailed : public engine::Component {
public:
    engine::Ref<PlayArea> play;
    void update() override;
};

}  // namespace game

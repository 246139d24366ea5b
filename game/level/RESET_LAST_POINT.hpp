#pragma once
// A checkpoint: whatever enters it moves the reset marker "CAR_RESET_POS" here, so a checkpoint
// reset puts the car back at the last checkpoint passed. Checkpoints made first come first along
// the road.

#include "platform/engine/core/component.hpp"

namespace game {

class RESET_LAST_POINT : public engine::Component {
public:
    // Set once anything has entered this checkpoint.
    bool Col_Enter = false;

    // Listed, so the HUD's guide finds the level's checkpoints each frame without a search.
    RESET_LAST_POINT() { list_by_type<RESET_LAST_POINT>(); }

    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game

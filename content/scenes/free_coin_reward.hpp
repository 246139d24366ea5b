#pragma once
// Starts the free-coin cooldown when the player has actually taken the free coins: the video
// the free-coin button asked for has paid out. A video closed early, or one that never came
// (offline, nothing to show), leaves the button on offer.

#include "platform/engine/core/component.hpp"

namespace game {
class Counter;
}

namespace content {

class FreeCoinReward : public engine::Component {
public:
    explicit FreeCoinReward(game::Counter& counter) : counter_(counter) {}

    // The free-coin button was pressed: the next video reward is the free coins.
    void arm() { armed_ = true; }
    bool armed() const { return armed_; }

    void awake() override;
    void on_destroy() override;

private:
    game::Counter& counter_;
    bool armed_ = false;
    int subscription_ = 0;
};

}  // namespace content

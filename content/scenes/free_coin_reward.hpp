#pragma once
// Starts the free-coin cooldown when the player has actually taken the free coins: the video
// the free-coin button asked for has paid out. A video closed early, or one that never came
// (offline, nothing to show), leaves the button on offer and nothing armed: a later video from
// elsewhere does not start the cooldown.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {
class Counter;
}

namespace content {

class FreeCoinReward : public engine::Component {
public:
    explicit FreeCoinReward(game::Counter& counter);

    // The free-coin button was pressed and has asked for its video: the reward of the video now
    // showing is the free coins. Without a video showing, nothing is armed.
    void arm();
    bool armed() const { return armed_; }

    void awake() override;
    void update() override;
    void on_destroy() override;

private:
    bool video_showing() const;

    engine::Ref<game::Counter> counter_;
    bool armed_ = false;
    int subscription_ = 0;
};

}  // namespace content

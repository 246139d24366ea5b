#pragma once
// Starts the free-coin cooldown when the player has actually taken the free coins: the video
// the free-coin button asked for has paid out. A video closed early, or one that never came
// (offline, nothing to show), leaves the button on offer and nothing armed: a later video from
// elsewhere does not start the cooldown. The waiting is the shared rewarded-video gate's.

#include "game/ads/RewardedVideoGate.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {

class Counter;

class FreeCoinReward : public RewardedVideoGate {
public:
    explicit FreeCoinReward(Counter& counter);

    // The free-coin button was pressed and has asked for its video: the reward of the video now
    // showing is the free coins. Without a video showing, nothing is armed.
    void arm();

private:
    engine::Ref<Counter> counter_;
};

}  // namespace game

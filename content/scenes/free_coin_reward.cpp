// The free-coin reward: armed by the button's press, spent by its video's reward or its end.
#include "content/scenes/free_coin_reward.hpp"

#include "game/ads/Counter.hpp"

namespace content {

FreeCoinReward::FreeCoinReward(game::Counter& counter) : counter_(counter) {}

void FreeCoinReward::arm() {
    RewardedVideoGate::arm([counter = counter_] {
        if (counter) counter->FreeCoin_Disable();
    });
}

}  // namespace content

// The free-coin reward: armed by the button's press, spent by its video's reward or its end.
#include "game/ads/FreeCoinReward.hpp"

#include "game/ads/Counter.hpp"

namespace game {

FreeCoinReward::FreeCoinReward(Counter& counter) : counter_(counter) {}

void FreeCoinReward::arm() {
    RewardedVideoGate::arm([counter = counter_] {
        if (counter) counter->FreeCoin_Disable();
    });
}

}  // namespace game

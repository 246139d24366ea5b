#include "content/scenes/free_coin_reward.hpp"

#include "game/ads/Counter.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"

namespace content {

void FreeCoinReward::awake() {
    subscription_ = ads_sdk::agent().rewarded_video_rewarded.subscribe([this](const ads_sdk::Placement&) {
        if (!armed_) return;
        armed_ = false;
        counter_.FreeCoin_Disable();
    });
}

void FreeCoinReward::on_destroy() {
    ads_sdk::agent().rewarded_video_rewarded.unsubscribe(subscription_);
}

}  // namespace content

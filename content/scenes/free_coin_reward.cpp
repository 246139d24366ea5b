// The free-coin reward: armed by the button's press, spent by its video's reward or its end.
#include "content/scenes/free_coin_reward.hpp"

#include "game/ads/Counter.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/engine/core/world.hpp"

namespace content {

FreeCoinReward::FreeCoinReward(game::Counter& counter) : counter_(counter) {}

void FreeCoinReward::awake() {
    auto& agent = world().service<ads_sdk::MediationAgent>();
    subscription_ = agent.rewarded_video_rewarded.subscribe([this](const ads_sdk::Placement&) {
        if (!armed_) return;
        armed_ = false;
        if (counter_) counter_->FreeCoin_Disable();
    });
}

bool FreeCoinReward::video_showing() const {
    const auto& s = world().service<ads_sdk::MediationAgent>().screen();
    return s.kind == ads_sdk::AdScreen::Kind::RewardedVideo && !s.demand_only;
}

void FreeCoinReward::arm() {
    armed_ = video_showing();
}

void FreeCoinReward::update() {
    // The reward arrives while the video is still on screen; once it has gone unpaid, the press
    // is spent.
    if (armed_ && !video_showing()) armed_ = false;
}

void FreeCoinReward::on_destroy() {
    world().service<ads_sdk::MediationAgent>().rewarded_video_rewarded.unsubscribe(subscription_);
}

}  // namespace content

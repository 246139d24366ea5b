// A reward armed by a press and paid by the rewarded video the press asked for.
#include "game/ads/RewardedVideoGate.hpp"

#include <utility>

#include "game/ads/AdsController.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

void RewardedVideoGate::awake() {
    auto& agent = world().service<ads_sdk::MediationAgent>();
    subscription_ = agent.rewarded_video_rewarded.subscribe([this](const ads_sdk::Placement&) {
        if (!reward_) return;
        // Taken out first: a reward that asks again arms afresh.
        Reward paid = std::exchange(reward_, nullptr);
        paid();
    });
}

bool RewardedVideoGate::video_showing() const {
    const auto& s = world().service<ads_sdk::MediationAgent>().screen();
    return s.kind == ads_sdk::AdScreen::Kind::RewardedVideo && !s.demand_only;
}

void RewardedVideoGate::ask(Reward reward) {
    if (!AdsController::instance) {
        if (reward) reward();
        return;
    }
    AdsController::instance->ShowRewardedVideo();
    arm(std::move(reward));
}

void RewardedVideoGate::arm(Reward reward) {
    reward_ = video_showing() ? std::move(reward) : nullptr;
}

void RewardedVideoGate::update() {
    // The reward arrives while the video is still on screen; once it has gone unpaid, the press
    // is spent.
    if (reward_ && !video_showing()) reward_ = nullptr;
}

void RewardedVideoGate::on_destroy() {
    world().service<ads_sdk::MediationAgent>().rewarded_video_rewarded.unsubscribe(subscription_);
}

}  // namespace game

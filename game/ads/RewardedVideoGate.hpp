#pragma once
// A reward that waits for a rewarded video to pay. A button that offers something "after a
// video" asks the gate: the gate asks the ad controller for a rewarded video and arms the reward;
// only when that video pays (the ad service's rewarded event while the video asked for is still
// on screen) does the reward run, once. A video closed early grants nothing and spends the
// press; a device offline, or with no video to show, gets the ad controller's toast and nothing
// is armed, so a later video from elsewhere grants nothing either. The +500 coins of a watched
// video are the ad controller's, paid as for any video.
//
// Without an ad controller (a scene started on its own, a test world) there is no video to wait
// for: `ask` runs the reward at once.
//
// The level's double cash and its continue after a failure go through one gate each; the menu's
// free coins use one too (their button asks for the video itself and then arms).

#include <functional>

#include "platform/engine/core/component.hpp"

namespace game {

class RewardedVideoGate : public engine::Component {
public:
    using Reward = std::function<void()>;

    // Shows a rewarded video and arms `reward` for it; without an ad controller, runs it now.
    void ask(Reward reward);
    // The video has just been asked for elsewhere: arms `reward` if a rewarded video is now on
    // screen, else disarms.
    void arm(Reward reward);
    bool armed() const { return static_cast<bool>(reward_); }

    void awake() override;
    void update() override;
    void on_destroy() override;

private:
    bool video_showing() const;

    Reward reward_;
    int subscription_ = 0;
};

}  // namespace game

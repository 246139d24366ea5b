#pragma once
// Button handlers that forward the four ad requests to the ad controller, when there is one.

#include "platform/engine/core/component.hpp"

namespace game {

class Call_FB_ADS : public engine::Component {
public:
    void BT_Show_Banner_ADS();
    void BT_HideBanner_ADS();
    void BT_Show_Int_ADS();
    void BT_Show_Reward_ADS();
};

}  // namespace game

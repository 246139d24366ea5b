// Forwarding ad buttons to the controller; without a controller they do nothing.
#include "game/ads/Call_FB_ADS.hpp"

#include "game/ads/AdsController.hpp"

namespace game {

void Call_FB_ADS::BT_Show_Banner_ADS() {
    if (AdsController::instance) AdsController::instance->Show_Banner_ADS();
}

void Call_FB_ADS::BT_HideBanner_ADS() {
    if (AdsController::instance) AdsController::instance->HideBanner_ADS();
}

void Call_FB_ADS::BT_Show_Int_ADS() {
    if (AdsController::instance) AdsController::instance->ShowInterstitial();
}

void Call_FB_ADS::BT_Show_Reward_ADS() {
    if (AdsController::instance) AdsController::instance->ShowRewardedVideo();
}

}  // namespace game

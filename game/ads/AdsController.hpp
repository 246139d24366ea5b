#pragma once
// The game's single gateway to the ad service: created with the first scene, it survives every
// scene change, initialises the service once, keeps an interstitial loaded (a reload check
// every 10 seconds), shows and hides the bottom banner, shows rewarded videos and pays their
// reward, and tells the player through an Android toast when a video cannot be shown.

#include <string>

#include "platform/ads_sdk/ad_types.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace ads_sdk {
class MediationAgent;
}

namespace game {

class AdsController : public engine::Component {
public:
    // The service's application key, from the build configuration.
    std::string appKey;
    // The surviving controller; reads as null once it is gone.
    static engine::Ref<AdsController> instance;
    static const std::string INTERSTITIAL_INSTANCE_ID;
    static const std::string REWARDED_INSTANCE_ID;

    AdsController();

    void awake() override;
    void start() override;
    void on_application_pause(bool paused) override;
    void on_destroy() override;

    void Show_Banner_ADS();
    void HideBanner_ADS();
    void LoadInterstitial();
    void ShowInterstitial();
    void ShowRewardedVideo();
    bool IsRewardVideoAvailable();
    void LoadDemandOnlyInterstitial();
    void ShowDemandOnlyInterstitial();
    void LoadDemandOnlyRewardedVideo();
    void ShowDemandOnlyRewardedVideo();
    void ShowAndroidToastMessage(const std::string& message);

    void RewardedVideoAdRewardedEvent(const ads_sdk::Placement& placement);
    void RewardedVideoAdShowFailedEvent(const ads_sdk::AdError& error);
    void RewardedVideoAdClickedEvent(const ads_sdk::Placement& placement);

    engine::Routine Load_INS_ADS_Every_10sec();

private:
    // This world's ad service.
    ads_sdk::MediationAgent& sdk();
};

}  // namespace game

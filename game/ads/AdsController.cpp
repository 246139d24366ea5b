// The ad controller: one surviving instance, the service's events, the reload loop and the toasts.
#include "game/ads/AdsController.hpp"

#include "game/saved_state/pref_keys.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/android/android_names.hpp"
#include "platform/android/java_class.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/net/network.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game {

AdsController* AdsController::instance = nullptr;
const std::string AdsController::INTERSTITIAL_INSTANCE_ID = "0";
const std::string AdsController::REWARDED_INSTANCE_ID = "0";

namespace {
constexpr int kVideoReward = 500;
constexpr float kReloadSeconds = 10.0f;
}  // namespace

AdsController::AdsController() : appKey(engine::app_info::kAdAppKey), self_(std::make_shared<AdsController*>(this)) {}

void AdsController::awake() {
    object().keep_across_scene_loads();
    if (instance != nullptr && instance != this) {
        // The first controller stays; this copy never starts.
        world().destroy(object());
        return;
    }
    instance = this;
}

void AdsController::start() {
    ads_sdk::MediationAgent& sdk = ads_sdk::agent();
    sdk.validate_integration();
    sdk.init(appKey);
    std::weak_ptr<AdsController*> me = self_;
    sdk.rewarded_video_rewarded += [me](const ads_sdk::Placement& p) {
        if (auto c = me.lock()) (*c)->RewardedVideoAdRewardedEvent(p);
    };
    sdk.rewarded_video_show_failed += [me](const ads_sdk::AdError& e) {
        if (auto c = me.lock()) (*c)->RewardedVideoAdShowFailedEvent(e);
    };
    sdk.rewarded_video_clicked += [me](const ads_sdk::Placement& p) {
        if (auto c = me.lock()) (*c)->RewardedVideoAdClickedEvent(p);
    };
    LoadInterstitial();
    start_routine(Load_INS_ADS_Every_10sec());
}

void AdsController::on_application_pause(bool paused) {
    ads_sdk::agent().on_application_pause(paused);
}

void AdsController::on_destroy() {
    if (instance == this) instance = nullptr;
    self_.reset();
}

engine::Routine AdsController::Load_INS_ADS_Every_10sec() {
    co_await engine::wait_seconds(kReloadSeconds);
    if (engine::network().reachable() && !ads_sdk::agent().is_interstitial_ready()) LoadInterstitial();
    start_routine(Load_INS_ADS_Every_10sec());
}

void AdsController::Show_Banner_ADS() {
    ads_sdk::agent().load_banner(ads_sdk::BannerSize::banner(), ads_sdk::BannerPosition::Bottom);
    ads_sdk::agent().display_banner();
}

void AdsController::HideBanner_ADS() {
    ads_sdk::agent().hide_banner();
}

void AdsController::LoadInterstitial() {
    ads_sdk::agent().load_interstitial();
}

void AdsController::ShowInterstitial() {
    if (ads_sdk::agent().is_interstitial_ready())
        ads_sdk::agent().show_interstitial();
    else
        LoadInterstitial();
}

void AdsController::ShowRewardedVideo() {
    if (!engine::network().reachable()) {
        ShowAndroidToastMessage("Connect to internet");
        return;
    }
    if (ads_sdk::agent().is_rewarded_video_available()) {
        ads_sdk::agent().show_rewarded_video();
        return;
    }
    ShowAndroidToastMessage("Video Ad Not Available");
}

bool AdsController::IsRewardVideoAvailable() {
    return ads_sdk::agent().is_rewarded_video_available();
}

void AdsController::LoadDemandOnlyInterstitial() {
    ads_sdk::agent().load_demand_only_interstitial(INTERSTITIAL_INSTANCE_ID);
}

void AdsController::ShowDemandOnlyInterstitial() {
    if (ads_sdk::agent().is_demand_only_interstitial_ready(INTERSTITIAL_INSTANCE_ID))
        ads_sdk::agent().show_demand_only_interstitial(INTERSTITIAL_INSTANCE_ID);
}

void AdsController::LoadDemandOnlyRewardedVideo() {
    ads_sdk::agent().load_demand_only_rewarded_video(REWARDED_INSTANCE_ID);
}

void AdsController::ShowDemandOnlyRewardedVideo() {
    if (ads_sdk::agent().is_demand_only_rewarded_video_available(REWARDED_INSTANCE_ID))
        ads_sdk::agent().show_demand_only_rewarded_video(REWARDED_INSTANCE_ID);
    else
        engine::debug_log().line("Demand-only rewarded video not available for instance " + REWARDED_INSTANCE_ID);
}

void AdsController::ShowAndroidToastMessage(const std::string& message) {
    using android::JavaClass;
    using android::JavaObject;
    JavaClass player(android::names::kPlayerClass);
    JavaObject activity = player.get_static<JavaObject>(android::names::kCurrentActivity);
    if (!activity) return;
    JavaClass toast_class(android::names::kToastClass);
    // The runnable keeps its own copies: nothing is shared with the game thread once posted.
    android::Runnable show = [activity, toast_class, message] {
        JavaObject toast = toast_class.call_static<JavaObject>("makeText", activity, message, 0);
        toast.call("show");
    };
    activity.call("runOnUiThread", show);
}

void AdsController::RewardedVideoAdRewardedEvent(const ads_sdk::Placement& /*placement*/) {
    // Every video pays the same, whatever the placement names.
    int gold = prefs().get_int(keys::CURRENT_GOLD);
    prefs().set_int(keys::CURRENT_GOLD, gold + kVideoReward);
}

void AdsController::RewardedVideoAdShowFailedEvent(const ads_sdk::AdError& error) {
    engine::debug_log().line("RewardedVideoAdShowFailedEvent, code: " + std::to_string(error.code) +
                             ", description: " + error.description);
}

void AdsController::RewardedVideoAdClickedEvent(const ads_sdk::Placement& placement) {
    engine::debug_log().line("RewardedVideoAdClickedEvent, name = " + placement.reward_name);
}

}  // namespace game

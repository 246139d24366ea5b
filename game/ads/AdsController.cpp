// The ad controller: one surviving instance, the service's events, the reload loop and the toasts.
#include "game/ads/AdsController.hpp"

#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/purse.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/android/android_names.hpp"
#include "platform/android/android_runtime.hpp"
#include "platform/android/java_class.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/net/network.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game {

// Connects the game to the ad service through one controller that is kept across scene loads.
// awake settles which controller holds the shared instance; start then initialises the service,
// subscribes to its rewarded-video events, requests the first interstitial and launches the reload
// routine. A show request returns nothing about its outcome: what became of a rewarded video comes
// back later through the subscribed handlers, and the coins are paid there. The demand-only calls
// form a separate path, addressed by instance id.
engine::Ref<AdsController> AdsController::instance;
const std::string AdsController::INTERSTITIAL_INSTANCE_ID = "0";
const std::string AdsController::REWARDED_INSTANCE_ID = "0";

namespace {
constexpr int kVideoReward = 500;
constexpr float kReloadSeconds = 10.0f;
}  // namespace

AdsController::AdsController() : appKey(engine::app_info::kAdAppKey) {}

ads_sdk::MediationAgent& AdsController::sdk() {
    return world().service<ads_sdk::MediationAgent>();
}

void AdsController::awake() {
    object().keep_across_scene_loads();
    // The reference reads as null once its controller is gone, so a later controller can take
    // over. Only another controller that is still alive makes this one step aside.
    if (instance && instance.get() != this) {
        // The first controller stays; this copy never starts.
        world().destroy(object());
        return;
    }
    instance = this;
}

void AdsController::start() {
    ads_sdk::MediationAgent& agent = sdk();
    agent.validate_integration();
    // The key is read from the public field here, not at construction, so a value assigned before
    // start is the one the service gets.
    agent.init(appKey);
    // The handlers are never unsubscribed: they outlive this component and then do nothing.
    const engine::Ref<AdsController> me(this);
    // Each handler captures a reference instead of the bare this pointer, which would dangle if an
    // event arrived after the controller was destroyed.
    agent.rewarded_video_rewarded += [me](const ads_sdk::Placement& p) {
        if (me) me->RewardedVideoAdRewardedEvent(p);
    };
    agent.rewarded_video_show_failed += [me](const ads_sdk::AdError& e) {
        if (me) me->RewardedVideoAdShowFailedEvent(e);
    };
    agent.rewarded_video_clicked += [me](const ads_sdk::Placement& p) {
        if (me) me->RewardedVideoAdClickedEvent(p);
    };
    LoadInterstitial();
    start_routine(Load_INS_ADS_Every_10sec());
}

void AdsController::on_application_pause(bool paused) {
    sdk().on_application_pause(paused);
}

void AdsController::on_destroy() {
    // A duplicate removed by awake also passes through here; without the comparison it would clear
    // the reference to the surviving controller.
    if (instance.get() == this) instance = nullptr;
}

// Each round waits, checks once and starts its successor, so the first check comes about 10
// seconds after start's own load. A round that finds the device offline or an interstitial ready
// loads nothing but still schedules the next. An interstitial used up 14 seconds after start is
// therefore requested again at about 20.
engine::Routine AdsController::Load_INS_ADS_Every_10sec() {
    co_await engine::wait_seconds(kReloadSeconds);
    if (world().service<engine::Network>().reachable() && !sdk().is_interstitial_ready()) LoadInterstitial();
    start_routine(Load_INS_ADS_Every_10sec());
}

void AdsController::Show_Banner_ADS() {
    sdk().load_banner(ads_sdk::BannerSize::banner(), ads_sdk::BannerPosition::Bottom);
    sdk().display_banner();
}

void AdsController::HideBanner_ADS() {
    sdk().hide_banner();
}

void AdsController::LoadInterstitial() {
    sdk().load_interstitial();
}

// When nothing is ready, this request shows no ad at all; it only starts a load that a later
// request can use.
void AdsController::ShowInterstitial() {
    if (sdk().is_interstitial_ready())
        sdk().show_interstitial();
    else
        LoadInterstitial();
}

void AdsController::ShowRewardedVideo() {
    // Connectivity is tested first, so an offline player is told to connect, and even a video that
    // is already available is not shown.
    if (!world().service<engine::Network>().reachable()) {
        ShowAndroidToastMessage("Connect to internet");
        return;
    }
    if (sdk().is_rewarded_video_available()) {
        // RewardedVideoGate looks at the ad screen as soon as this method returns, so the show has
        // to be requested before returning; deferring it would leave the gate's reward unarmed.
        sdk().show_rewarded_video();
        return;
    }
    ShowAndroidToastMessage("Video Ad Not Available");
}

bool AdsController::IsRewardVideoAvailable() {
    return sdk().is_rewarded_video_available();
}

void AdsController::LoadDemandOnlyInterstitial() {
    sdk().load_demand_only_interstitial(INTERSTITIAL_INSTANCE_ID);
}

void AdsController::ShowDemandOnlyInterstitial() {
    // Unlike ShowInterstitial, this does not request a load when the ad is not ready; the caller
    // must use LoadDemandOnlyInterstitial first.
    if (sdk().is_demand_only_interstitial_ready(INTERSTITIAL_INSTANCE_ID))
        sdk().show_demand_only_interstitial(INTERSTITIAL_INSTANCE_ID);
}

void AdsController::LoadDemandOnlyRewardedVideo() {
    sdk().load_demand_only_rewarded_video(REWARDED_INSTANCE_ID);
}

void AdsController::ShowDemandOnlyRewardedVideo() {
    if (sdk().is_demand_only_rewarded_video_available(REWARDED_INSTANCE_ID))
        sdk().show_demand_only_rewarded_video(REWARDED_INSTANCE_ID);
    else
        engine::debug_log().line("Demand-only rewarded video not available for instance " + REWARDED_INSTANCE_ID);
}

void AdsController::ShowAndroidToastMessage(const std::string& message) {
    using android::JavaClass;
    using android::JavaObject;
    android::AndroidRuntime& phone = world().service<android::AndroidRuntime>();
    JavaClass player(phone, android::names::kPlayerClass);
    JavaObject activity = player.get_static<JavaObject>(android::names::kCurrentActivity);
    // Without a current activity there is nothing to post the toast through, so the message is
    // dropped.
    if (!activity) return;
    JavaClass toast_class(phone, android::names::kToastClass);
    // The runnable keeps its own copies: nothing is shared with the game thread once posted.
    android::Runnable show = [activity, toast_class, message] {
        JavaObject toast = toast_class.call_static<JavaObject>("makeText", activity, message, 0);
        toast.call("show");
    };
    // Android expects toasts to be handled on a looper thread, so both creating and showing it
    // happen inside the runnable given to the UI thread.
    activity.call("runOnUiThread", show);
}

// This runs independently of any reward armed in a RewardedVideoGate, so a gate's own reward comes
// on top of these coins.
void AdsController::RewardedVideoAdRewardedEvent(const ads_sdk::Placement& /*placement*/) {
    // Every video pays the same, whatever the placement names.
    pay_coins(prefs(), keys::CURRENT_GOLD, kVideoReward);
}

void AdsController::RewardedVideoAdShowFailedEvent(const ads_sdk::AdError& error) {
    engine::debug_log().line("RewardedVideoAdShowFailedEvent, code: " + std::to_string(error.code) +
                             ", description: " + error.description);
}

void AdsController::RewardedVideoAdClickedEvent(const ads_sdk::Placement& placement) {
    engine::debug_log().line("RewardedVideoAdClickedEvent, name = " + placement.reward_name);
}

}  // namespace game

// Store links and the share intent.
#include "game/front_end/RateUS_Share.hpp"

#include "game/saved_state/pref_keys.hpp"
#include "platform/android/android_names.hpp"
#include "platform/android/android_runtime.hpp"
#include "platform/android/java_class.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/net/url_opener.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game {

// Builds store addresses and an invitation from the app_info constants and hands them to the
// phone. Store pages go through the world's URL launcher, while the invitation goes out as an
// Android send intent built through Java wrapper objects. The address helpers stop right after
// "?id=", so each caller must append the identifier or the company name itself.
std::string RateUS_Share::store_details_address() {
    return "https://" + std::string(engine::app_info::kStoreHost) + "/store/apps/details?id=";
}

std::string RateUS_Share::store_developer_address() {
    return "https://" + std::string(engine::app_info::kStoreHost) + "/store/apps/developer?id=";
}

std::string RateUS_Share::share_text() {
    return "Download " + std::string(engine::app_info::kProductName) + " from " + store_details_address() +
           std::string(engine::app_info::kIdentifier) + "&hl=en";
}

void RateUS_Share::User_RateUS_Click() {
    world().service<engine::UrlLauncher>().open(store_details_address() + std::string(engine::app_info::kIdentifier));
    // Written whether or not the player really rates.
    prefs().set_int(keys::RATE_CLICK, 1);
}

void RateUS_Share::User_MoreGame_Click() {
    // The company name goes in as configured, without escaping.
    world().service<engine::UrlLauncher>().open(store_developer_address() +
                                                std::string(engine::app_info::kCompanyName));
}

// Fills one text intent step by step, then asks the current activity to start it; which app
// receives the text is left to the phone.
void RateUS_Share::shareApp() {
    using android::JavaClass;
    using android::JavaObject;
    android::AndroidRuntime& phone = world().service<android::AndroidRuntime>();
    // The class wrapper is for reading the Intent constants, while the object below is the intent
    // that gets sent.
    JavaClass intent_class(phone, android::names::kIntentClass);
    JavaObject intent(phone, android::names::kIntentClass);
    // Android's Intent setters return the intent itself, so the call names an object as its return
    // type. The result can be dropped because the same intent has been changed.
    intent.call<JavaObject>("setAction", intent_class.get_static<std::string>("ACTION_SEND"));
    intent.call<JavaObject>("setType", "text/plain");
    intent.call<JavaObject>("putExtra", intent_class.get_static<std::string>("EXTRA_TEXT"), share_text());
    JavaClass player(phone, android::names::kPlayerClass);
    // startActivity is an instance method, so the running activity has to be fetched from the
    // player class first.
    JavaObject activity = player.get_static<JavaObject>(android::names::kCurrentActivity);
    // Without a hosting activity there is no one to share through.
    if (!activity) return;
    activity.call("startActivity", intent);
}

void RateUS_Share::User_Share_TextURL() {
    shareApp();
}

}  // namespace game

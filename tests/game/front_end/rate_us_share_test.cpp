// Store links and sharing: both store addresses, the exact share text, the share intent's
// bridge calls in order with its clipboard copy, and the rate key.

#include <gtest/gtest.h>

#include "../../platform/engine/net/recording_url_opener.hpp"
#include "game/front_end/RateUS_Share.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/android/android_runtime.hpp"
#include "platform/android/clipboard.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/ui/toast_board.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using game::RateUS_Share;

class RateUsShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        links = &w->create_object("SOUND").add_component<RateUS_Share>();
        w.frames(1);
    }
    // A fresh world per test, with its own phone framework and toasts.
    android::AndroidRuntime& phone() { return w->service<android::AndroidRuntime>(); }
    engine::ToastBoard& toasts() { return w->service<engine::ToastBoard>(); }
    testing_support::TestWorld w;
    // Built from w.world(), so w has to be declared above it; members are also destroyed in
    // reverse order, which removes the opener before the world.
    testing_support::RecordingUrlOpener urls{w.world()};
    RateUS_Share* links = nullptr;
};

TEST_F(RateUsShareTest, AddressesAndShareTextAreBuiltFromTheConfiguration) {
    // Expected texts are put together from the configured host and identifier, so these checks
    // still hold in a build with other values.
    const std::string host(engine::app_info::kStoreHost);
    const std::string id(engine::app_info::kIdentifier);
    EXPECT_EQ(RateUS_Share::store_details_address(), "https://" + host + "/store/apps/details?id=");
    EXPECT_EQ(RateUS_Share::store_developer_address(), "https://" + host + "/store/apps/developer?id=");
    EXPECT_EQ(RateUS_Share::share_text(), "Download " + std::string(engine::app_info::kProductName) + " from https://" +
                                              host + "/store/apps/details?id=" + id + "&hl=en");
    // With the build's defaults, spelled out.
    if (host == "play.example.org" && id == "com.smallgarage.driftgarage" &&
        engine::app_info::kProductName == "Drift Garage") {
        // The literal text is compared only when host, identifier and product name all have their
        // default values; otherwise this check is skipped.
        EXPECT_EQ(RateUS_Share::share_text(),
                  "Download Drift Garage from "
                  "https://play.example.org/store/apps/details?id=com.smallgarage.driftgarage&hl=en");
    }
}

TEST_F(RateUsShareTest, RatingOpensTheAppPageEachTimeAndMarksTheKey) {
    links->User_RateUS_Click();
    links->User_RateUS_Click();
    // The details address ends in "id=", so the identifier is appended with nothing in between.
    const std::string page = RateUS_Share::store_details_address() + std::string(engine::app_info::kIdentifier);
    EXPECT_EQ(urls.opened(), (std::vector<std::string>{page, page}));
    // Two clicks open the page twice but leave the key at 1: it is a mark, not a counter.
    EXPECT_EQ(w.prefs().get_int(keys::RATE_CLICK), 1);
}

TEST_F(RateUsShareTest, MoreGamesOpensTheDeveloperPageWithTheCompanyNameAsConfigured) {
    links->User_MoreGame_Click();
    const std::string page = RateUS_Share::store_developer_address() + std::string(engine::app_info::kCompanyName);
    // This must stop the test on failure, because indexing an empty list on the next line would be
    // undefined behaviour.
    ASSERT_EQ(urls.opened().size(), 1u);
    EXPECT_EQ(urls.opened()[0], page);
    EXPECT_EQ(w.prefs().get_int(keys::RATE_CLICK), 0);
}

TEST_F(RateUsShareTest, SharingMakesTheBridgeCallsInOrderAndCopiesTheText) {
    // Both entry points must behave alike. The call log and toasts are cleared on each pass, so
    // the second is compared with its own calls only.
    for (auto share : {&RateUS_Share::shareApp, &RateUS_Share::User_Share_TextURL}) {
        phone().clear_calls();
        toasts().clear();
        (links->*share)();
        const std::string text = RateUS_Share::share_text();
        // The whole list is compared, so an extra, missing or reordered bridge call fails. Each
        // constant is fetched before the call that takes its value, and the activity comes last,
        // just before it starts the intent.
        EXPECT_EQ(phone().call_texts(),
                  (std::vector<std::string>{
                      "class android.content.Intent",
                      "new android.content.Intent()",
                      "get android.content.Intent.ACTION_SEND",
                      "call android.content.Intent.setAction(\"android.intent.action.SEND\")",
                      "call android.content.Intent.setType(\"text/plain\")",
                      "get android.content.Intent.EXTRA_TEXT",
                      "call android.content.Intent.putExtra(\"android.intent.extra.TEXT\", \"" + text + "\")",
                      "class org.enginehost.player.GamePlayer",
                      "get org.enginehost.player.GamePlayer.currentActivity",
                      "call org.enginehost.player.GameActivity.startActivity(android.content.Intent)",
                  }));
        EXPECT_EQ(phone().clipboard().text(), text);
        // The clipboard is read as soon as the call returns, but the toast only after the UI
        // thread has finished its work.
        phone().ui_thread().wait_idle();
        EXPECT_EQ(toasts().current(), "Share text copied to the clipboard");
    }
    EXPECT_TRUE(urls.opened().empty());
}

TEST_F(RateUsShareTest, WithoutAnActivityNothingIsShared) {
    phone().set_activity_present(false);
    links->shareApp();
    phone().ui_thread().wait_idle();
    // The world is new, so revision 0 means that nothing was ever written to the clipboard.
    EXPECT_EQ(phone().clipboard().revision(), 0u);
    EXPECT_EQ(toasts().pending(), 0u);
}

}  // namespace

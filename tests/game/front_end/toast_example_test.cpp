// The sample toast: the toast service's bridge call with text, activity and the short flag.

#include <gtest/gtest.h>

#include "game/front_end/ToastExample.hpp"
#include "platform/android/android_runtime.hpp"
#include "platform/android/toast_service.hpp"
#include "platform/engine/ui/toast_board.hpp"
#include "support/test_world.hpp"

namespace {

// Checks the sample toast from the component's call, through the logged bridge calls, to the toast
// board that shows the text. The board's time is moved on by hand, so toast lifetimes are tested
// without waiting. Showing goes through the UI thread, so the tests wait for it to go idle before
// they look at the board.
class ToastExampleTest : public ::testing::Test {
protected:
    void SetUp() override { toast = &w->create_object("Toaster").add_component<game::ToastExample>(); }
    // A fresh world per test, with its own phone framework and toasts.
    android::AndroidRuntime& phone() { return w->service<android::AndroidRuntime>(); }
    engine::ToastBoard& toasts() { return w->service<engine::ToastBoard>(); }
    testing_support::TestWorld w;
    game::ToastExample* toast = nullptr;
};

TEST_F(ToastExampleTest, ShowsAShortToastThroughTheToastService) {
    toast->Toast();
    phone().ui_thread().wait_idle();
    // The activity is fetched first because it is an argument of showToast; the closing false asks
    // for the short length.
    EXPECT_EQ(phone().call_texts(), (std::vector<std::string>{
                                        "class org.enginehost.player.GamePlayer",
                                        "get org.enginehost.player.GamePlayer.currentActivity",
                                        "class org.enginehost.toast.ToastService",
                                        "call org.enginehost.toast.ToastService.showToast(\"This is a Toast\", "
                                        "org.enginehost.player.GameActivity, false)",
                                    }));
    EXPECT_EQ(toasts().current(), "This is a Toast");
    // Short: gone after the short time.
    toasts().advance(engine::ToastBoard::kShortSeconds + 0.01f);
    EXPECT_FALSE(toasts().current());
}

TEST_F(ToastExampleTest, ALongToastStaysLongerAndNoActivityMeansNoToast) {
    // Calls the service directly, because the component's own Toast() asks for the short length.
    android::ToastService::show(phone(), "Long one", android::ToastLength::Long);
    phone().ui_thread().wait_idle();
    // Half a second past the short time, a short toast would already be gone.
    toasts().advance(engine::ToastBoard::kShortSeconds + 0.5f);
    EXPECT_EQ(toasts().current(), "Long one");
    // Empties the board so that the pending count below can only come from the call made without
    // an activity.
    toasts().clear();

    phone().set_activity_present(false);
    toast->Toast();
    phone().ui_thread().wait_idle();
    EXPECT_EQ(toasts().pending(), 0u);
}

}  // namespace

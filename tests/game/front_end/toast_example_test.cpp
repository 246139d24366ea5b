// The sample toast: the toast service's bridge call with text, activity and the short flag.

#include <gtest/gtest.h>

#include "game/front_end/ToastExample.hpp"
#include "platform/android/android_runtime.hpp"
#include "platform/android/toast_service.hpp"
#include "platform/engine/ui/toast_board.hpp"
#include "support/test_world.hpp"

namespace {

class ToastExampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        android::runtime().reset();
        engine::toasts().clear();
        toast = &w->create_object("Toaster").add_component<game::ToastExample>();
    }
    void TearDown() override {
        android::runtime().reset();
        engine::toasts().clear();
    }
    testing_support::TestWorld w;
    game::ToastExample* toast = nullptr;
};

TEST_F(ToastExampleTest, ShowsAShortToastThroughTheToastService) {
    toast->Toast();
    android::runtime().ui_thread().wait_idle();
    EXPECT_EQ(android::runtime().call_texts(),
              (std::vector<std::string>{
                  "class org.enginehost.player.GamePlayer",
                  "get org.enginehost.player.GamePlayer.currentActivity",
                  "class org.enginehost.toast.ToastService",
                  "call org.enginehost.toast.ToastService.showToast(\"This is a Toast\", "
                  "org.enginehost.player.GameActivity, false)",
              }));
    EXPECT_EQ(engine::toasts().current(), "This is a Toast");
    // Short: gone after the short time.
    engine::toasts().advance(engine::ToastBoard::kShortSeconds + 0.01f);
    EXPECT_FALSE(engine::toasts().current());
}

TEST_F(ToastExampleTest, ALongToastStaysLongerAndNoActivityMeansNoToast) {
    android::ToastService::show("Long one", android::ToastLength::Long);
    android::runtime().ui_thread().wait_idle();
    engine::toasts().advance(engine::ToastBoard::kShortSeconds + 0.5f);
    EXPECT_EQ(engine::toasts().current(), "Long one");
    engine::toasts().clear();

    android::runtime().set_activity_present(false);
    toast->Toast();
    android::runtime().ui_thread().wait_idle();
    EXPECT_EQ(engine::toasts().pending(), 0u);
}

}  // namespace

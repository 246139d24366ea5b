// The interface thread: posted runnables run there, in order, one at a time; a failing one is
// logged and the thread goes on.

#include "platform/android/ui_thread.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/core/log.hpp"

namespace {

// Posts lambdas from the test's thread to an interface thread and checks what they leave behind.
// The lambdas write plain, unlocked locals by reference, so nothing is read back until wait_idle
// has returned.
TEST(UiThread, RunsPostedWorkInOrderOnItsOwnThread) {
    android::UiThread ui;
    EXPECT_FALSE(ui.on_this_thread());
    std::vector<int> order;
    std::vector<bool> on_ui;
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id seen{};
    // The index is captured by value because the loop moves on while earlier runnables may still
    // be queued.
    for (int i = 0; i < 50; ++i)
        ui.post([&, i] {
            order.push_back(i);
            on_ui.push_back(ui.on_this_thread());
            seen = std::this_thread::get_id();
        });
    ui.wait_idle();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    for (bool b : on_ui) EXPECT_TRUE(b);
    EXPECT_NE(seen, main);
    EXPECT_EQ(ui.completed(), 50u);
}

TEST(UiThread, AFailingRunnableIsLoggedAndTheNextStillRuns) {
    engine::debug_log().set_capture(true);
    // Emptied first so that the match below can come only from this test's own runnable.
    engine::debug_log().clear_captured();
    android::UiThread ui;
    bool ran = false;
    ui.post([] { throw std::runtime_error("boom"); });
    // Posted behind the throwing one, so it runs only if the thread outlives the exception.
    ui.post([&ran] { ran = true; });
    ui.wait_idle();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(engine::debug_log().contains("Error on the interface thread: boom"));
    engine::debug_log().set_capture(false);
    engine::debug_log().clear_captured();
}

}  // namespace

#pragma once
// A world for the ad controller's tests: the menu's ad objects in "Splash" and again in a
// second scene, the simulated network configured per test, the device online, a fixed wall
// clock in UTC, and the Android side and toasts reset before and after.

#include <gtest/gtest.h>

#include "content/scenes/ads_objects.hpp"
#include "game/ads/AdsController.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/android/android_runtime.hpp"
#include "platform/engine/clock/time_zone.hpp"
#include "platform/engine/clock/wall_clock.hpp"
#include "platform/engine/net/network.hpp"
#include "platform/engine/ui/toast_board.hpp"
#include "support/test_world.hpp"

namespace testing_support {

class AdsControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(game::AdsController::instance, nullptr);
        engine::network().force_online();
        previous_tz_ = engine::time_zone().set_rules("UTC0");
        engine::wall_clock().reset();
        engine::wall_clock().freeze_at_unix_seconds(1'700'000'000);
        android::runtime().reset();
        engine::toasts().clear();
        auto build = [](engine::World& world, engine::SceneAssets*) { content::build_ads_objects(world); };
        w->scenes().register_scene("Splash", {nullptr, build});
        w->scenes().register_scene("Second", {nullptr, build});
    }
    void TearDown() override {
        android::runtime().reset();
        engine::toasts().clear();
        ads_sdk::agent().configure({}, 0);
        engine::network().force_online();
        engine::wall_clock().reset();
        engine::time_zone().set_rules(previous_tz_);
    }
    // Configures the network, opens "Splash" and runs its first frame.
    void open(const ads_sdk::AdSettings& settings = {}) {
        ads_sdk::agent().configure(settings, 21);
        w->scenes().switch_now("Splash");
        w.frames(1);
        ASSERT_NE(game::AdsController::instance, nullptr);
    }
    game::AdsController& ads() { return *game::AdsController::instance; }
    const ads_sdk::AdStats& stats() { return ads_sdk::agent().stats(); }
    // Everything posted to the interface thread has run.
    void settle_ui() { android::runtime().ui_thread().wait_idle(); }
    static ads_sdk::AdSettings never_filled() {
        ads_sdk::AdSettings s;
        s.fill = ads_sdk::FillMode::Never;
        return s;
    }

    TestWorld w{0.1f};

private:
    std::string previous_tz_;
};

}  // namespace testing_support

#pragma once
// A world for the ad controller's tests: the menu's ad objects in "Splash" and again in a
// second scene, the simulated network configured per test, a fixed wall clock in UTC. The world
// is fresh for each test, and with it the device's network (online), the Android side and the
// toasts.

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
        ASSERT_FALSE(game::AdsController::instance);
        zone().set_rules("UTC0");
        wall_clock().freeze_at_unix_seconds(1'700'000'000);
        auto build = [](engine::World& world, engine::SceneAssets*) { content::build_ads_objects(world); };
        w->scenes().register_scene("Splash", {nullptr, build});
        w->scenes().register_scene("Second", {nullptr, build});
    }
    // Configures the network, opens "Splash" and runs its first frame.
    void open(const ads_sdk::AdSettings& settings = {}) {
        agent().configure(settings, 21);
        w->scenes().switch_now("Splash");
        w.frames(1);
        ASSERT_NE(game::AdsController::instance, nullptr);
    }
    game::AdsController& ads() { return *game::AdsController::instance; }
    const ads_sdk::AdStats& stats() { return agent().stats(); }
    // This world's services.
    ads_sdk::MediationAgent& agent() { return w->service<ads_sdk::MediationAgent>(); }
    engine::Network& network() { return w->service<engine::Network>(); }
    engine::ToastBoard& toasts() { return w->service<engine::ToastBoard>(); }
    android::AndroidRuntime& phone() { return w->service<android::AndroidRuntime>(); }
    engine::WallClock& wall_clock() { return w->service<engine::WallClock>(); }
    engine::TimeZone& zone() { return w->service<engine::TimeZone>(); }
    // Everything posted to the interface thread has run.
    void settle_ui() { phone().ui_thread().wait_idle(); }
    static ads_sdk::AdSettings never_filled() {
        ads_sdk::AdSettings s;
        s.fill = ads_sdk::FillMode::Never;
        return s;
    }

    TestWorld w{0.1f};
};

}  // namespace testing_support

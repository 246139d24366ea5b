// The menu's ad objects across scenes: one free-coin clock kept for the whole run, so the cooldown
// goes on through a level and back, and quitting from a level stores the exit time that the next
// launch counts.

#include "content/scenes/ads_objects.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ads/Counter.hpp"
#include "content/ads/ads_controller_fixture.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/ui/text.hpp"

namespace {

namespace keys = game::keys;

class FreeCoinClockTest : public testing_support::AdsControllerFixture {
protected:
    void SetUp() override {
        AdsControllerFixture::SetUp();
        // A level: no ad objects of its own.
        w->scenes().register_scene(
            "Level", {nullptr, [](engine::World& world, engine::SceneAssets*) { world.create_object("Course"); }});
        game::Counter::timeLeft_Tap10X = 0;
    }
    game::Counter& clock() { return *w->find("FreeCoin_Clock")->get_component<game::Counter>(); }
    float cooldown() { return w.prefs().get_float(keys::FREECOIN_ENABLE_TIME); }
    // Plays on with the wall clock running as the frames do; returns the wall seconds played.
    double play(double seconds) {
        double played = 0;
        while (played + 1e-9 < seconds) {
            wall_clock().advance_seconds(0.1);
            w.frames(1);
            played += 0.1;
        }
        return played;
    }
    // A scene change whose build takes `build_seconds` of wall-clock time.
    double go_to(const char* scene, double build_seconds) {
        w->scenes().load(scene);
        wall_clock().advance_seconds(build_seconds);
        w.frames(1);
        EXPECT_EQ(w->scenes().active_scene(), scene);
        return build_seconds + play(1.0);
    }
};

TEST_F(FreeCoinClockTest, MenuToLevelAndBackTheCooldownKeepsDroppingByTheWallClock) {
    open();
    clock().FreeCoin_Disable();
    double elapsed = play(5.0);
    elapsed += go_to("Level", 2.5);
    elapsed += play(10.0);
    elapsed += go_to("Splash", 1.5);
    elapsed += play(4.0);
    EXPECT_NEAR(cooldown(), 3600.0 - elapsed, 1.0);
    EXPECT_EQ(w->find_all_components<game::Counter>().size(), 1u) << "the menu built again found the kept clock";
    // And one a second from here, shown on the label of the menu built again.
    auto* label = w->find("Time_Lbl")->get_component<engine::Text>();
    for (int second = 1; second <= 3; ++second) {
        const float before = cooldown();
        play(1.0);
        EXPECT_EQ(cooldown(), before - 1.0f) << second;
    }
    const int left = static_cast<int>(cooldown());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
    EXPECT_EQ(label->text(), text);
}

TEST_F(FreeCoinClockTest, QuittingFromALevelStoresTheExitAndTheNextLaunchCountsTheTimeAway) {
    open();
    clock().FreeCoin_Disable();
    play(5.0);
    go_to("Level", 0.5);
    play(3.0);
    w->quit_app();
    const float at_quit = cooldown();
    EXPECT_EQ(w.prefs().get_int(keys::FOUCUS_SSS), 1);
    EXPECT_FALSE(w.prefs().get_string(keys::EXIT_TIME).empty());
    EXPECT_NEAR(at_quit, 3600.0f - 9.5f, 1.0f);

    // The next launch, 600 s later, with the same saved game: a new world, as a new process has.
    const std::int64_t quit_moment = wall_clock().now_utc_ticks();
    engine::World next(w.prefs(), std::make_unique<engine::FixedClock>(0.1f), 1);
    next.service<engine::TimeZone>().set_rules("UTC0");
    auto& next_clock = next.service<engine::WallClock>();
    next_clock.freeze_at_utc_ticks(quit_moment);
    next_clock.advance_seconds(600);
    auto build = [](engine::World& world, engine::SceneAssets*) { content::build_ads_objects(world); };
    next.scenes().register_scene("Splash", {nullptr, build});
    next.scenes().switch_now("Splash");
    next.step_frame();
    EXPECT_EQ(cooldown(), at_quit - 600.0f);
    EXPECT_EQ(w.prefs().get_int(keys::FOUCUS_SSS), 0);
    // And it keeps counting.
    for (int i = 0; i < 10; ++i) {
        next_clock.advance_seconds(0.1);
        next.step_frame();
    }
    EXPECT_EQ(cooldown(), at_quit - 601.0f);
}

}  // namespace

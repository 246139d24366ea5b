#pragma once
// A headless world for the level scene as the game builds it: the game's scenes, the menu run
// once so the sound manager and the ad controller are there as they are in play (on a fixed
// 60 Hz frame, with the simulated ad service configured per test), then the level.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/scenes/register_scenes.hpp"
#include "game/ads/AdsController.hpp"
#include "game/level/PlayArea.hpp"
#include "game/saved_state/car_key.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/engine/clock/time_zone.hpp"
#include "platform/engine/clock/wall_clock.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace testing_support {

class LevelWorld : public ::testing::Test {
protected:
    void SetUp() override {
        w->service<engine::TimeZone>().set_rules("UTC0");
        w->service<engine::WallClock>().freeze_at_unix_seconds(1'700'000'000);
        content::register_scenes(w.world());
        // A background load finishes before the loading screen lets it in, whatever the machine.
        w->scenes().set_wait_for_preparation(true);
    }
    // The menu first (with the ad service when `ads`), then level `level` straight away. Without
    // `ads` the level opens on its own, with the ad controller it makes itself on a network that
    // never fills, so no advert covers it.
    void open_level(int level, bool ads = true) {
        if (!ads) {
            ads_sdk::AdSettings none;
            none.fill = ads_sdk::FillMode::Never;
            agent().configure(none, 21);
        }
        if (ads) {
            agent().configure({}, 21);
            w->scenes().switch_now("Splash");
            w.frames(1);
            ASSERT_NE(game::AdsController::instance, nullptr);
        }
        w.prefs().set_int(game::keys::LVL_NO, level);
        w->scenes().switch_now("PlayArea_Final");
        w.frames(2);
        play = w->find_all_components<game::PlayArea>().front();
        ASSERT_NE(play, nullptr);
        ASSERT_NE(play->player_car(), nullptr);
    }
    // Runs frames until `done` holds, at most `seconds` of game time; says whether it held.
    template <class Pred>
    bool run_until(Pred done, double seconds) {
        const double end = w->time().time() + seconds;
        while (!done()) {
            if (w->time().time() > end) return false;
            w.frames(1);
        }
        return true;
    }
    bool shown(const char* name) {
        engine::Object* o = w->find(name);
        return o && o->active_in_hierarchy();
    }
    bool click(const char* name) {
        engine::Object* o = w->find(name);
        auto* b = o ? o->get_component<engine::Button>() : nullptr;
        return b && b->click();
    }
    int gold() { return w.prefs().get_int(game::keys::CURRENT_GOLD); }
    // A finger down and up again on the screen's corner, a frame each.
    void touch_once() {
        w->input().touch_down(0, {5, 5});
        w.frames(1);
        w->input().touch_up(0, {5, 5});
        w.frames(1);
    }
    // Level 1 in the second car, driven flat out for 4 s with its nitro held by `hold(true)` (and
    // let go by `hold(false)`), once without nitro bought and once with it: the car boosts only
    // with it bought; the speeds it reached, without and with.
    template <class Hold>
    std::array<float, 2> speeds_with_nitro_held(Hold hold) {
        std::array<float, 2> speed{};
        for (int bought : {0, 1}) {
            w.prefs().set_int(game::keys::SELECTED_CAR_INDEX, 1);
            w.prefs().set_int(game::car_key(1, game::keys::suffix::NITRO_BUY), bought);
            open_level(1, false);
            w.frames(2);
            EXPECT_EQ(play->player_car()->use_nitro, bought == 1);
            hold(true);
            w.run_for(4.0);
            EXPECT_EQ(play->player_car()->boosting(), bought == 1);
            speed[static_cast<std::size_t>(bought)] = play->player_car()->speed();
            hold(false);
            w.frames(2);
        }
        return speed;
    }
    ads_sdk::MediationAgent& agent() { return w->service<ads_sdk::MediationAgent>(); }

    TestWorld w;
    game::PlayArea* play = nullptr;
};

}  // namespace testing_support

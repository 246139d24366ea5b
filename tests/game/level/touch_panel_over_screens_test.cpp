// The touch panel and the speedometer step aside while the pause is up and come back after it; a
// pause panel that is gone counts as no pause.

#include "game/level/TouchPanelOverScreens.hpp"

#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace {

TEST(TouchPanelOverScreens, ThePanelAndTheSpeedometerHideUnderThePauseOnly) {
    testing_support::TestWorld w;
    engine::Object& touch = w->create_object("Touch_Panel");
    engine::Object& speed = w->create_object("Speed_Plate");
    engine::Object& pause = w->create_object("Pause_Can");
    pause.set_active(false);
    auto& watch = w->create_object("Watch").add_component<game::TouchPanelOverScreens>();
    watch.touch_panel = &touch;
    watch.pause_panel = &pause;
    watch.speed_plate = &speed;
    struct Step {
        bool paused;
        bool shown;
    };
    for (const Step s : {Step{false, true}, Step{true, false}, Step{true, false}, Step{false, true}}) {
        pause.set_active(s.paused);
        w.frames(1);
        EXPECT_EQ(touch.active_self(), s.shown) << "paused " << s.paused;
        EXPECT_EQ(speed.active_self(), s.shown) << "paused " << s.paused;
    }
    pause.set_active(true);
    w.frames(1);
    ASSERT_FALSE(touch.active_self());
    w->destroy(pause);
    w.frames(2);
    EXPECT_TRUE(touch.active_self());
    EXPECT_TRUE(speed.active_self());
}

}  // namespace

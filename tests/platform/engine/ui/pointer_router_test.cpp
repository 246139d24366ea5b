// Pointer presses reach the topmost widget that takes touches, and only shown, clickable buttons act.

#include "platform/engine/ui/pointer_router.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/scrollbar.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec2;
using testing_support::TestWorld;
namespace layout = engine::layout;

// Without a scaler the canvas reference is also 1280 by 720, so one canvas unit is one window
// pixel here and the tests can give touch points in plain numbers. Offsets in a layout grow
// upward, but touch points grow downward from the top.
constexpr Vec2 kWindow{1280, 720};

// A canvas with one button ("Play") in the middle of the window, and the router feeding it.
struct Menu {
    // The canvas is made from the world while members are being initialised, so `w` must stay
    // declared before `canvas`.
    Menu() : canvas(w->create_object("Canvas")) {
        button = &layout::widget<engine::Button>(w.world(), "Play", &canvas, layout::at({0.5f, 0.5f}, {}, {200, 100}));
        // The picture fills the button as its child and lies over it, so a tap in the middle lands
        // on the picture first and must still reach the button.
        layout::widget<engine::Image>(w.world(), "Art", &button->object(), layout::fill());
        button->add_on_click([this] { ++clicks; });
        button->add_on_press_down([this] { ++downs; });
        button->add_on_press_up([this] { ++ups; });
    }
    // One frame: the pointer events so far are routed, then the frame ends.
    void frame() {
        // The router is a plain member of this struct, so a test that sets touches has to call
        // frame() for them to be routed.
        router.route(w.world(), kWindow);
        w.frames(1);
    }
    // The press and the release fall in separate frames, so the button is seen held in between.
    void tap(Vec2 p, int id = 0) {
        w->input().touch_down(id, p);
        frame();
        w->input().touch_up(id, p);
        frame();
    }

    TestWorld w;
    engine::Object& canvas;
    engine::Button* button = nullptr;
    engine::PointerRouter router;
    int clicks = 0, downs = 0, ups = 0;
};

// Menu is a plain struct beside the fixture, so a test can also build several fresh ones in a
// loop.
class PointerRouterTest : public ::testing::Test, public Menu {};

TEST_F(PointerRouterTest, ATapOnAButtonPressesReleasesAndClicksItOnce) {
    tap({640, 360});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());
}

TEST_F(PointerRouterTest, AThrowingHandlerIsLoggedWithItsNamesAndTheGameGoesOn) {
    w.expect_errors("shop closed");
    w.expect_errors("mixer gone");
    // This handler stands between the counting one from Menu and the one added next, so the throw
    // has to be caught per handler for the later one to run.
    button->add_on_click([] { throw std::runtime_error("shop closed"); });
    button->add_on_click([this] { ++clicks; });
    engine::Slider& volume =
        layout::widget<engine::Slider>(w.world(), "Volume", &canvas, layout::at({0.5f, 0.2f}, {}, {400, 40}));
    volume.add_on_value_changed([](float) { throw std::runtime_error("mixer gone"); });
    tap({640, 360});
    tap({640, 360});
    // Two counting handlers run on each tap: 2 taps give 4, and the tap after the slider's error
    // makes 6.
    EXPECT_EQ(clicks, 4) << "the other handlers of the same click still run";
    EXPECT_TRUE(engine::debug_log().contains("Error in Play / Button (on_click): shop closed"));
    // The slider spans x 440 to 840 and is centred 144 pixels above the bottom, so x 790 is 350 /
    // 400 = 0.875 along. The tap changes the value and so reaches the throwing handler.
    tap({640 + 150, 720 - 144});
    EXPECT_TRUE(engine::debug_log().contains("Error in Volume / Slider (on_value_changed): mixer gone"));
    tap({640, 360});
    EXPECT_EQ(clicks, 6);
}

// By the time the router runs the pointer is already up, so looking just at which pointers are
// down would lose the tap.
TEST_F(PointerRouterTest, APressAndReleaseBetweenTwoFramesStillClicks) {
    w->input().touch_down(0, {640, 360});
    w->input().touch_up(0, {640, 360});
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, TheButtonIsHeldWhileThePointerIsDownAndReleasingElsewhereDoesNotClick) {
    w->input().touch_down(0, {640, 360});
    frame();
    EXPECT_TRUE(button->pressed());
    w->input().touch_move(0, {100, 100});
    frame();
    w->input().touch_up(0, {100, 100});
    frame();
    // The press belongs to the button it began on, so that button hears the release even at (100,
    // 100), far outside its 540 to 740 by 310 to 410 box. A click also needs the release to be
    // over the button.
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST(PointerRouter, HiddenNonClickableOrCoveredButtonsDoNothing) {
    struct Case {
        const char* what;
        std::function<void(Menu&)> arrange;
    };
    const Case cases[] = {
        {"hidden", [](Menu& t) { t.button->object().set_active(false); }},
        {"parent hidden", [](Menu& t) { t.canvas.set_active(false); }},
        {"not clickable", [](Menu& t) { t.button->set_interactable(false); }},
        {"under a dialog",
         [](Menu& t) {
             // Made after the button under the same canvas, the panel is laid out later and so
             // lies on top. Being see-through does not let presses past it.
             auto& dialog = layout::widget<engine::Panel>(t.w.world(), "Dialog", &t.canvas, layout::fill());
             dialog.set_color({0, 0, 0, 0.6f});
         }},
        {"a miss",
         [](Menu& t) {
             // The button now spans x 940 to 1140, so the tap at 640 falls on empty canvas.
             t.button->rect().anchored_position = {400, 0};
         }},
    };
    for (const Case& c : cases) {
        // A new menu for each case keeps one case's arrangement and counts out of the next.
        Menu t;
        c.arrange(t);
        t.tap({640, 360});
        EXPECT_EQ(t.clicks, 0) << c.what;
        // No press may begin either, which a check on clicks alone would not show.
        EXPECT_EQ(t.downs, 0) << c.what;
    }
}

TEST_F(PointerRouterTest, AHiddenDialogLetsTheButtonBeneathWork) {
    auto& dialog = layout::widget<engine::Panel>(w.world(), "Dialog", &canvas, layout::fill());
    auto& ok =
        layout::widget<engine::Button>(w.world(), "OK", &dialog.object(), layout::at({0.5f, 0.5f}, {}, {100, 50}));
    int ok_clicks = 0;
    ok.add_on_click([&] { ++ok_clicks; });
    tap({640, 360});
    EXPECT_EQ(ok_clicks, 1);
    EXPECT_EQ(clicks, 0);
    // Hiding the dialog takes its OK button away too, so the same point now reaches Play and the
    // OK count stays at 1.
    dialog.hide();
    tap({640, 360});
    EXPECT_EQ(ok_clicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, WidgetsThatTakeNoTouchesLetPressesThrough) {
    auto& glass = layout::widget<engine::Image>(w.world(), "Glass", &canvas, layout::fill());
    // The glass still covers the whole window; this flag alone makes the router look further down
    // to the button.
    glass.set_receives_touches(false);
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

// Presses are kept apart by pointer id: lifting finger 1 must leave finger 2's button held. The
// brake is centred 100 units in from the bottom left, which is (100, 620) on the window.
TEST_F(PointerRouterTest, TwoFingersHoldTwoButtonsAtOnce) {
    auto& brake =
        layout::widget<engine::Button>(w.world(), "Brake", &canvas, layout::at({0, 0}, {100, 100}, {150, 150}));
    bool brake_held = false;
    brake.add_on_press_down([&] { brake_held = true; });
    brake.add_on_press_up([&] { brake_held = false; });
    w->input().touch_down(1, {640, 360});  // the gas
    frame();
    w->input().touch_down(2, {100, 620});  // the brake, bottom left
    frame();
    EXPECT_TRUE(button->pressed());
    EXPECT_TRUE(brake_held);
    w->input().touch_up(1, {640, 360});
    frame();
    EXPECT_FALSE(button->pressed());
    EXPECT_TRUE(brake_held);
    w->input().touch_up(2, {100, 620});
    frame();
    EXPECT_FALSE(brake_held);
}

TEST_F(PointerRouterTest, ASliderFollowsItsPointerAndAScrollbarItsHandle) {
    auto& slider =
        layout::widget<engine::Slider>(w.world(), "Volume", &canvas, layout::at({0.5f, 0.2f}, {}, {400, 40}));
    std::vector<float> heard;
    slider.add_on_value_changed([&](float v) { heard.push_back(v); });
    const float y = 720 - 0.2f * 720;
    w->input().touch_down(0, {540, y});  // a quarter along
    frame();
    // The track runs from x 440 to 840, so 540 gives 100 / 400 = 0.25.
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
    w->input().touch_move(0, {900, y});  // beyond the end
    frame();
    // The pointer has left the slider but still drives it, and the value stops at the end of its
    // range.
    EXPECT_NEAR(slider.value(), 1.0f, 1e-6f);
    w->input().touch_up(0, {900, y});
    frame();
    // One change comes from the press and one from the move; the release at the same point adds
    // none.
    EXPECT_EQ(heard.size(), 2u);

    auto& bar =
        layout::widget<engine::Scrollbar>(w.world(), "List", &canvas, layout::at({1, 0.5f}, {-20, 0}, {30, 600}));
    bar.set_handle_size(0.2f);
    // The track runs from y 60 to 660, so this touch is at its very end. The handle takes a fifth
    // of the track, and the value must stop at 1, the bottom, with the whole handle still on the
    // track.
    w->input().touch_down(0, {1260, 660});  // near the bottom of the track
    frame();
    w->input().touch_up(0, {1260, 660});
    frame();
    EXPECT_NEAR(bar.value(), 1.0f, 1e-3f);
}

}  // namespace

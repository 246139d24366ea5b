// The keys and the pads move a visible focus over the buttons on screen and press them.

#include "platform/engine/ui/focus_navigator.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/ui_draw_list.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Key;
using engine::PadButton;
using testing_support::TestWorld;
namespace layout = engine::layout;

constexpr engine::Vec2 kWindow{1280, 720};

// A three by two grid of buttons, "00" top left to "21" bottom right (column, row), and a wide
// "Wide" button under it; each counts its clicks.
class FocusNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object& canvas = w->create_object("Canvas");
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 2; ++row)
                add(canvas, std::to_string(col) + std::to_string(row),
                    layout::at({0.5f, 0.5f},
                               {-300.0f + 300.0f * static_cast<float>(col), 150.0f - 150.0f * static_cast<float>(row)},
                               {200, 90}));
        add(canvas, "Wide", layout::at({0.5f, 0.5f}, {0, -260}, {900, 80}));
        nav = &canvas.add_component<engine::FocusNavigator>();
        nav->screen = kWindow;
    }
    engine::Button& add(engine::Object& parent, const std::string& name, engine::UiRect rect) {
        auto& b = layout::widget<engine::Button>(w.world(), name, &parent, rect);
        b.add_on_click([this, name] { ++clicks[name]; });
        buttons[name] = &b;
        return b;
    }
    void key(Key k) {
        w->input().set_key(k, true);
        w.frames(1);
        w->input().set_key(k, false);
        w.frames(1);
    }
    void pad(PadButton b) {
        w->input().set_pad_button(0, b, true);
        w.frames(1);
        w->input().set_pad_button(0, b, false);
        w.frames(1);
    }
    std::string focused() const {
        for (auto& [name, b] : buttons)
            if (b == nav->focused()) return name;
        return "none";
    }

    TestWorld w;
    engine::FocusNavigator* nav = nullptr;
    std::map<std::string, engine::Button*> buttons;
    std::map<std::string, int> clicks;
};

TEST_F(FocusNavigatorTest, TheFirstPressShowsTheFocusThenArrowsMoveToTheNearestButtonThatWay) {
    w.frames(1);
    EXPECT_FALSE(nav->showing());
    key(Key::Down);
    // Shown where it starts (the first button in reading order), not moved.
    ASSERT_TRUE(nav->showing());
    EXPECT_EQ(focused(), "00");
    EXPECT_TRUE(buttons["00"]->focused());
    struct Step {
        Key key;
        const char* to;
    };
    const Step steps[] = {{Key::Right, "10"}, {Key::Right, "20"},  {Key::Right, "20"},
                          {Key::Down, "21"},  {Key::Down, "Wide"}, {Key::Up, "11"},
                          {Key::Left, "01"},  {Key::Up, "00"},     {Key::Up, "00"}};
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focused(), s.to);
    }
    // Only the focused button is marked.
    int marked = 0;
    for (auto& [name, b] : buttons) marked += b->focused();
    EXPECT_EQ(marked, 1);
}

TEST_F(FocusNavigatorTest, TabGoesRoundInReadingOrderAndShiftTabBack) {
    key(Key::Tab);
    const char* order[] = {"10", "20", "01", "11", "21", "Wide", "00"};
    for (const char* name : order) {
        key(Key::Tab);
        EXPECT_EQ(focused(), name);
    }
    w->input().set_key(Key::Shift, true);
    key(Key::Tab);
    EXPECT_EQ(focused(), "Wide");
}

TEST_F(FocusNavigatorTest, EnterSpaceAndPadAPressTheFocusedButtonOnRelease) {
    key(Key::Enter);  // shows the focus
    EXPECT_EQ(clicks["00"], 0);
    w->input().set_key(Key::Enter, true);
    w.frames(1);
    EXPECT_TRUE(buttons["00"]->pressed());
    EXPECT_EQ(clicks["00"], 0);
    w->input().set_key(Key::Enter, false);
    w.frames(1);
    EXPECT_FALSE(buttons["00"]->pressed());
    EXPECT_EQ(clicks["00"], 1);
    key(Key::Space);
    EXPECT_EQ(clicks["00"], 2);
    pad(PadButton::DpadRight);
    pad(PadButton::A);
    EXPECT_EQ(clicks["10"], 1);
    // A button that cannot be pressed does not take the focus.
    buttons["20"]->set_interactable(false);
    buttons["21"]->set_interactable(false);
    pad(PadButton::DpadRight);
    EXPECT_EQ(focused(), "10");
}

TEST_F(FocusNavigatorTest, TheLeftStickMovesAndAHeldDirectionRepeatsThroughAPause) {
    key(Key::Right);
    w->time().set_time_scale(0);
    w->input().pad().set_axis(0, engine::PadAxis::LeftX, 32767);
    w.frames(1);
    EXPECT_EQ(focused(), "10");
    // Held: nothing more until the repeat delay has passed, on game time the pause does not stop.
    w.frames(static_cast<int>(nav->repeat_delay * 60) - 2);
    EXPECT_EQ(focused(), "10");
    w.frames(3);
    EXPECT_EQ(focused(), "20");
    w->input().pad().set_axis(0, engine::PadAxis::LeftX, 0);
    w.frames(1);
    w->input().pad().set_axis(0, engine::PadAxis::LeftY, 30000);
    w.frames(1);
    EXPECT_EQ(focused(), "21");
}

TEST_F(FocusNavigatorTest, ASliderTakesTheFocusAndLeftAndRightMoveItsValue) {
    auto& slider = layout::widget<engine::Slider>(w.world(), "Volume", w->find("Canvas"),
                                                  layout::at({0.5f, 0.5f}, {0, -340}, {400, 40}));
    slider.set_range(0, 2);
    slider.set_value(1);
    int heard = 0;
    slider.add_on_value_changed([&](float) { ++heard; });
    key(Key::Tab);
    for (int i = 0; i < 6; ++i) key(Key::Tab);
    ASSERT_EQ(focused(), "Wide");
    key(Key::Down);
    ASSERT_EQ(nav->focused(), &slider);
    EXPECT_TRUE(slider.focused());
    key(Key::Right);
    EXPECT_FLOAT_EQ(slider.value(), 1.2f) << "a tenth of the range";
    key(Key::Left);
    key(Key::Left);
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(nav->focused(), &slider) << "left and right stay on the slider";
    // Enter does nothing to a slider; Up leaves it.
    key(Key::Enter);
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
    key(Key::Up);
    EXPECT_EQ(focused(), "Wide");
    // A slider that cannot be moved is passed over.
    slider.set_interactable(false);
    key(Key::Down);
    EXPECT_EQ(focused(), "Wide");
}

TEST_F(FocusNavigatorTest, ADialogOverTheScreenKeepsTheFocusInsideIt) {
    key(Key::Tab);
    ASSERT_EQ(focused(), "00");
    // A dialog whose backdrop takes the touches of everything beneath it.
    auto& dialog = layout::widget<engine::Panel>(w.world(), "Dialog", nullptr, layout::fill());
    engine::Button& yes = add(dialog.object(), "Yes", layout::at({0.5f, 0.5f}, {-150, 0}, {200, 90}));
    add(dialog.object(), "No", layout::at({0.5f, 0.5f}, {150, 0}, {200, 90}));
    nav->preferred = {&*buttons["No"]};
    w.frames(1);
    EXPECT_EQ(focused(), "No");
    EXPECT_FALSE(buttons["00"]->focused());
    key(Key::Left);
    EXPECT_EQ(focused(), "Yes");
    key(Key::Down);
    key(Key::Up);
    EXPECT_EQ(focused(), "Yes") << "nothing beneath the dialog takes the focus";
    EXPECT_EQ(nav->focusable().size(), 2u);
    // Closed: back to the screen's first choice.
    (void)yes;
    dialog.object().set_active(false);
    w.frames(1);
    EXPECT_EQ(focused(), "00");
}

TEST_F(FocusNavigatorTest, APointerHidesTheFocusAndTheRingIsDrawnOnlyWhileShown) {
    int corners = 0;
    auto rings = [&] {
        // The grid's buttons draw nothing of their own: every gold quad is the ring's.
        int n = 0;
        corners = 0;
        for (const auto& d :
             engine::build_ui_draw_list(engine::lay_out_interface(w.world(), kWindow), kWindow, nullptr)) {
            if (d.color != engine::kFocusRing) continue;
            ++n;
            corners += d.texture == engine::ui_ring_texture();
        }
        return n;
    };
    EXPECT_EQ(rings(), 0);
    key(Key::Tab);
    // Four sides and four rounded corners, in the buttons' gold.
    EXPECT_EQ(rings(), 8);
    EXPECT_EQ(corners, 4);
    w->input().touch_down(0, {5, 5});
    w.frames(1);
    w->input().touch_up(0, {5, 5});
    w.frames(1);
    EXPECT_FALSE(nav->showing());
    EXPECT_EQ(rings(), 0);
    // Keys again: the focus is where it was.
    key(Key::Tab);
    EXPECT_EQ(focused(), "00");
}

}  // namespace

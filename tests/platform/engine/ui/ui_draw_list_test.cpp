// What the interface paints: fills, pictures, text, button states, sliders and toasts on top.

#include "platform/engine/ui/ui_draw_list.hpp"

#include <gtest/gtest.h>

#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/scrollbar.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/toast_board.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "support/test_world.hpp"

namespace {

using engine::UiDrawItem;
using engine::Vec2;
using testing_support::TestWorld;
namespace layout = engine::layout;

// Turns a world's widgets into the flat list of quads and text runs to paint, and checks its
// content, order and colours. The tests build widgets on a canvas, call this helper to lay them
// out for a 1280 x 720 window, and read the items by index, back to front. Item corners are in the
// widget's own units from its lower left corner, and to_window carries them to window pixels.
// Without a board no toast is drawn; with one, its text comes last.
std::vector<UiDrawItem> draw(engine::World& w, const engine::ToastBoard* toasts = nullptr) {
    return engine::build_ui_draw_list(engine::lay_out_interface(w, {1280, 720}), {1280, 720}, toasts);
}

TEST(UiDrawList, AnImageFillsFromTheLeftByItsFillAmount) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    auto& bar = layout::widget<engine::Image>(w.world(), "Bar", &canvas, layout::at({0.5f, 0.5f}, {}, {800, 30}));
    for (float f : {1.0f, 0.57f, 0.0f}) {
        bar.set_fill_amount(f);
        auto items = draw(w.world());
        // An empty bar yields no item at all rather than a quad of zero width, so there is nothing
        // to index below.
        if (f == 0) {
            EXPECT_TRUE(items.empty());
            continue;
        }
        ASSERT_EQ(items.size(), 1u);
        EXPECT_NEAR(items[0].max.x, 800 * f, 1e-3f);
        // The picture is cut off, not squeezed: at 0.57 the quad is 456 of 800 wide and shows the
        // left 0.57 of the texture. The bar's left edge is at 640 - 400 = 240, so it ends at 696
        // on the window.
        EXPECT_NEAR(items[0].uv_max.x, f, 1e-6f);
        EXPECT_NEAR(items[0].to_window.apply(items[0].max).x, 240 + 800 * f, 1e-2f);
    }
}

TEST(UiDrawList, WidgetsBecomeQuadsAndTextRunsInOrder) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    auto pic = engine::Texture::solid("p", 4, 4, {1, 0, 0, 1});
    layout::widget<engine::RawImage>(w.world(), "Back", &canvas, layout::fill()).set_texture(pic);
    layout::widget<engine::Panel>(w.world(), "Grouping", &canvas, layout::fill());  // transparent: nothing drawn
    auto& label = layout::widget<engine::Text>(w.world(), "Title", &canvas, layout::at({0.5f, 0.5f}, {}, {600, 100}),
                                               "HELLO", 50.0f);
    label.set_color({1, 1, 0, 1});
    auto items = draw(w.world());
    // Three widgets give two items because the transparent panel adds none, so the label follows
    // the picture directly.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].texture, pic);
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[1].text, "HELLO");
    EXPECT_EQ(items[1].font_size, 50.0f);
    EXPECT_EQ(items[1].color, (engine::Color{1, 1, 0, 1}));
}

TEST(UiDrawList, AButtonsPictureShowsWhetherItIsHeldOrCannotBePressed) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    auto& img = layout::widget<engine::Image>(w.world(), "Go", &canvas, layout::at({0.5f, 0.5f}, {}, {100, 100}));
    // The button sits on the same object as the image, and its state shows in that image's colour.
    auto& b = img.object().add_component<engine::Button>();
    w.frames(1);
    const float normal = draw(w.world())[0].color.r;
    b.press_down();
    const float held = draw(w.world())[0].color.r;
    // Released before being switched off, so the last colour shows the disabled state by itself
    // and not a mix with the held one.
    b.press_up();
    b.set_interactable(false);
    const auto off = draw(w.world())[0].color;
    EXPECT_FLOAT_EQ(normal, 1.0f);
    EXPECT_LT(held, normal);
    EXPECT_LT(off.r, held);
    EXPECT_LT(off.a, 1.0f);
}

TEST(UiDrawList, SliderAndScrollbarDrawTheirValue) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    auto& s = layout::widget<engine::Slider>(w.world(), "S", &canvas, layout::at({0.5f, 0.5f}, {}, {400, 40}));
    s.set_value(0.25f);
    auto items = draw(w.world());
    ASSERT_EQ(items.size(), 3u);  // track, fill, handle
    // A value of 0.25 on a 400 wide track puts the end of the fill, and the middle of the handle,
    // at 100.
    EXPECT_NEAR(items[1].max.x, 100, 1e-3f);
    EXPECT_NEAR((items[2].min.x + items[2].max.x) / 2, 100, 1e-3f);

    // A second world keeps the slider's three items out of the scrollbar's list.
    TestWorld w2;
    engine::Object& c2 = w2->create_object("Canvas");
    auto& bar = layout::widget<engine::Scrollbar>(w2.world(), "B", &c2, layout::at({0.5f, 0.5f}, {}, {20, 500}));
    bar.set_handle_size(0.2f);
    bar.set_value(0.0f);  // at the top
    items = draw(w2.world());
    ASSERT_EQ(items.size(), 2u);
    // The handle is 0.2 * 500 = 100 high. The widget's own y grows upward, so at the top of the
    // track it spans 400 to 500.
    EXPECT_NEAR(items[1].max.y, 500, 1e-3f);
    EXPECT_NEAR(items[1].min.y, 400, 1e-3f);
}

TEST(UiDrawList, TheToastIsDrawnOverEverythingUntilItRunsOut) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    layout::widget<engine::Panel>(w.world(), "Dim", &canvas, layout::fill()).set_color({0, 0, 0, 0.5f});
    engine::ToastBoard board;
    board.post("Video not ready", 1.0f);
    auto items = draw(w.world(), &board);
    // At least two, since the toast may bring a backing of its own; what matters is that its text
    // is the last item.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items.back().kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items.back().text, "Video not ready");
    board.advance(1.01f);
    // The dimming panel is what remains once the toast's second has passed.
    EXPECT_EQ(draw(w.world(), &board).size(), 1u);
}

TEST(ToastBoard, ShowsToastsOneAfterAnotherForTheirTime) {
    engine::ToastBoard board;
    EXPECT_FALSE(board.current());
    board.post("one", 2);
    board.post("two", 1);
    EXPECT_EQ(board.current(), "one");
    board.advance(1.5f);
    EXPECT_EQ(board.current(), "one");
    // 1.5 + 0.6 = 2.1 passes the first toast's 2 seconds, and the 0.1 left over already counts for
    // the second. That one stands at 0.99 after the next step and at 1.01 after the last, past its
    // 1 second. If the remainder were dropped, it would still be showing at the end.
    board.advance(0.6f);
    EXPECT_EQ(board.current(), "two");
    board.advance(0.89f);
    EXPECT_EQ(board.current(), "two");
    board.advance(0.02f);
    EXPECT_FALSE(board.current());
}

TEST(Panel, ShowingAndHidingIsItsObjectsActiveFlag) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    auto& p = layout::widget<engine::Panel>(w.world(), "Settings", &canvas, layout::fill());
    p.hide();
    EXPECT_FALSE(p.object().active_self());
    EXPECT_EQ(w->find("Settings"), nullptr);
    p.show();
    EXPECT_TRUE(p.shown());
    // The panel's own flag is still on here; it counts as not shown because its parent is
    // inactive.
    canvas.set_active(false);
    EXPECT_FALSE(p.shown());
}

}  // namespace

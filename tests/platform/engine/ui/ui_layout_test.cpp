// Anchors, pivots, object transforms and canvas scaling place widgets on the window.

#include "platform/engine/ui/ui_layout.hpp"

#include <gtest/gtest.h>

#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec2;
using testing_support::TestWorld;
namespace layout = engine::layout;

// Finds a widget's entry by address. A widget that was left out, such as a hidden one, gives null,
// and the tests dereference the result at once, so ask just for shown widgets. The pointer leads
// into `all` and is lost when that list is replaced.
const engine::LaidOutElement* laid_out(const std::vector<engine::LaidOutElement>& all, const engine::UiElement& e) {
    for (const auto& l : all)
        if (l.element == &e) return &l;
    return nullptr;
}

// Window-pixel box of a widget: min corner and max corner.
std::pair<Vec2, Vec2> box(const engine::LaidOutElement& l) {
    // All four corners are needed because a turned widget's first corner need not be its smallest.
    // For a turn that is not a multiple of 90 degrees the box is larger than the widget itself.
    Vec2 c[4];
    l.corners(c);
    // Starting from a real corner, not from zero, keeps the box right for widgets that lie wholly
    // to one side of the origin.
    Vec2 mn = c[0], mx = c[0];
    for (auto p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return {mn, mx};
}

TEST(CanvasScale, KeepsTheReferenceSizeOnABlendOfWidthAndHeight) {
    struct Case {
        Vec2 window;
        float match;
        float factor;
        Vec2 canvas;
    };
    // The factor blends the width and height ratios by multiplying powers of them, not by
    // averaging. In the last row the ratios are 1 and 2, so a match of 0.5 gives sqrt(1 * 2) =
    // 1.414, where a plain average would give 1.5.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f, {1280, 720}},
        {{2560, 1440}, 0.5f, 2.0f, {1280, 720}},
        {{2560, 720}, 0.0f, 2.0f, {1280, 360}},  // follows the width
        {{2560, 720}, 1.0f, 1.0f, {2560, 720}},  // follows the height
        {{1280, 1440}, 0.5f, std::sqrt(2.0f), {1280 / std::sqrt(2.0f), 1440 / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        engine::CanvasScale s = engine::compute_canvas_scale(c.window, {1280, 720}, c.match);
        EXPECT_NEAR(s.factor, c.factor, 1e-4f) << c.window.x << "x" << c.window.y;
        // The canvas size is the window divided by the factor: 2560 by 720 at factor 2 is 1280 by
        // 360, so one side may differ from the reference.
        EXPECT_NEAR(s.canvas_size.x, c.canvas.x, 0.05f);
        EXPECT_NEAR(s.canvas_size.y, c.canvas.y, 0.05f);
    }
}

TEST(UiLayout, AnchorsPlaceWidgetsAtTheirEdgesInAnySizeOfWindow) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    // Canvas offsets grow upward, so -40 from the top edge moves the widget down into the window.
    auto& top_right =
        layout::widget<engine::Image>(w.world(), "TR", &canvas, layout::at({1, 1}, {-60, -40}, {100, 60}));
    auto& centre = layout::widget<engine::Image>(w.world(), "C", &canvas, layout::at({0.5f, 0.5f}, {}, {200, 100}));
    auto& full = layout::widget<engine::Image>(w.world(), "Full", &canvas, layout::fill());

    struct Case {
        Vec2 window;
    };
    for (Vec2 window : {Vec2{1280, 720}, Vec2{2560, 1440}, Vec2{720, 1280}, Vec2{1920, 600}}) {
        auto all = engine::lay_out_interface(w.world(), window);
        // These are the reference size and match that a canvas without a scaler uses, so k turns
        // canvas units into pixels. It is 2 at 2560 by 1440, 1 at 720 by 1280 (0.5625 * 1.778) and
        // about 1.118 at 1920 by 600.
        float k = engine::compute_canvas_scale(window, {1280, 720}, 0.5f).factor;
        auto [tr_min, tr_max] = box(*laid_out(all, top_right));
        // Pivot 60 x 40 canvas units in from the top right corner, whatever the window.
        EXPECT_NEAR((tr_min.x + tr_max.x) / 2, window.x - 60 * k, 0.5f) << window.x;
        // Window y grows downward, so the 40 units are measured from 0. At 2560 by 1440 the centre
        // is at (2440, 80).
        EXPECT_NEAR((tr_min.y + tr_max.y) / 2, 40 * k, 0.5f);
        EXPECT_NEAR(tr_max.x - tr_min.x, 100 * k, 0.5f);
        auto [c_min, c_max] = box(*laid_out(all, centre));
        EXPECT_NEAR((c_min.x + c_max.x) / 2, window.x / 2, 0.5f);
        EXPECT_NEAR((c_min.y + c_max.y) / 2, window.y / 2, 0.5f);
        auto [f_min, f_max] = box(*laid_out(all, full));
        EXPECT_NEAR(f_min.x, 0, 0.5f);
        EXPECT_NEAR(f_min.y, 0, 0.5f);
        EXPECT_NEAR(f_max.x, window.x, 0.5f);
        EXPECT_NEAR(f_max.y, window.y, 0.5f);
    }
}

TEST(UiLayout, ChildrenFollowTheirParentsRectangleScaleAndRotation) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    auto& panel = layout::widget<engine::Image>(w.world(), "Panel", &canvas, layout::at({0.5f, 0.5f}, {}, {400, 200}));
    // A child filling the right half of the panel.
    engine::UiRect half;
    // Anchors that differ stretch the widget between them, as fractions of the parent: from
    // halfway across to the right edge, over the full height.
    half.anchor_min = {0.5f, 0};
    half.anchor_max = {1, 1};
    // With stretched anchors this is added to the anchored span, so zero leaves exactly half the
    // panel.
    half.size_delta = {0, 0};
    auto& child = layout::widget<engine::Image>(w.world(), "Half", &panel.object(), half);

    auto all = engine::lay_out_interface(w.world(), {1280, 720});
    auto [mn, mx] = box(*laid_out(all, child));
    // The panel spans 440 to 840 by 260 to 460, and its right half begins at the middle, 640.
    EXPECT_NEAR(mn.x, 640, 0.5f);
    EXPECT_NEAR(mx.x, 840, 0.5f);
    EXPECT_NEAR(mn.y, 260, 0.5f);
    EXPECT_NEAR(mx.y, 460, 0.5f);

    // Scale 2 and a quarter turn about the panel's centre: the right half now lies above it.
    panel.object().transform().set_local_scale({2, 2, 1});
    panel.object().transform().set_local_euler_angles({0, 0, 90});
    // The list is a snapshot of the layout, so a changed transform shows only after laying out
    // again, and entries must be looked up in the new list.
    all = engine::lay_out_interface(w.world(), {1280, 720});
    std::tie(mn, mx) = box(*laid_out(all, child));
    // Doubled, the half reaches 400 out from the panel's centre and 200 to either side. The
    // quarter turn points the 400 upward, so it spans x 640 - 200 to 640 + 200 and y -40 to 360.
    // The part above the window is kept, not cut off.
    EXPECT_NEAR(mn.x, 440, 0.5f);
    EXPECT_NEAR(mx.x, 840, 0.5f);
    EXPECT_NEAR(mn.y, 360 - 400, 0.5f);  // y grows downward on the window
    EXPECT_NEAR(mx.y, 360, 0.5f);
    // The hit test must follow the turn: this point is 260 above the centre, outside the unturned
    // half, while the next one lies below the centre, where nothing of it is left.
    EXPECT_TRUE(laid_out(all, child)->contains({640, 100}));
    EXPECT_FALSE(laid_out(all, child)->contains({640, 500}));
}

TEST(UiLayout, HiddenObjectsAndTheirChildrenAreLeftOutAndOrderIsParentFirst) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    auto& a = layout::widget<engine::Image>(w.world(), "A", &canvas, layout::fill());
    auto& a_child = layout::widget<engine::Image>(w.world(), "A1", &a.object(), layout::fill());
    auto& b = layout::widget<engine::Image>(w.world(), "B", &canvas, layout::fill());

    auto all = engine::lay_out_interface(w.world(), {1280, 720});
    // The canvas object carries no widget of its own, so it adds no entry to the three images.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].element, &a);
    // A's child comes before B, so a whole branch is finished before the next sibling and B lies
    // over both.
    EXPECT_EQ(all[1].element, &a_child);
    EXPECT_EQ(all[2].element, &b);

    a.object().set_active(false);
    all = engine::lay_out_interface(w.world(), {1280, 720});
    // The child was never hidden itself; it goes because its parent did.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].element, &b);
}

TEST(UiLayout, ACanvasScalerOnTheRootChangesTheReferenceResolution) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    auto& scaler = canvas.add_component<engine::CanvasScaler>();
    // Half the usual reference on both sides makes the factor 2 whatever the blend, since the
    // width and height ratios are equal.
    scaler.reference_resolution = {640, 360};
    auto& img = layout::widget<engine::Image>(w.world(), "I", &canvas, layout::at({0, 0}, {50, 50}, {100, 100}));
    auto all = engine::lay_out_interface(w.world(), {1280, 720});
    auto [mn, mx] = box(*laid_out(all, img));
    EXPECT_NEAR(mx.x - mn.x, 200, 0.5f);
    // The image is centred 50 units from the bottom left and is 100 wide, so it touches both
    // edges: 50 * 2 - 100 = 0 across, and its lower edge is at y 720.
    EXPECT_NEAR(mn.x, 0, 0.5f);
    EXPECT_NEAR(mx.y, 720, 0.5f);
}

}  // namespace

namespace portrait_arrangement {

// A widget's portrait arrangement (rectangle and scale, its children scaled with it) holds on windows
// taller than wide and nowhere else; a widget without one keeps its rectangle on every window.
TEST(UiLayout, APortraitArrangementHoldsOnTallWindowsOnly) {
    TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    auto& panel = layout::widget<engine::Image>(w.world(), "Panel", &canvas, layout::at({0, 0.5f}, {200, 0}, {300, 100}));
    // The scale of 2 applies on top of the rectangle's own size, so the panel is 300 * 2 = 600
    // units wide in portrait.
    panel.set_portrait(layout::at({0.5f, 1}, {0, -100}, {300, 100}), 2);
    auto& child = layout::widget<engine::Image>(w.world(), "Child", &panel.object(), layout::fill());
    auto& plain = layout::widget<engine::Image>(w.world(), "Plain", &canvas, layout::at({1, 0}, {-50, 50}, {100, 100}));
    struct Case {
        Vec2 window;
        bool portrait;
    };
    // A square window counts as landscape, and a single extra pixel of height is enough for
    // portrait. The windows switch back and forth over one world, so a portrait layout must leave
    // nothing behind for the next wide window.
    for (const Case c : {Case{{1280, 720}, false}, Case{{1024, 768}, false}, Case{{720, 1280}, true},
                         Case{{800, 800}, false}, Case{{600, 601}, true}}) {
        EXPECT_EQ(engine::is_portrait(c.window), c.portrait) << c.window.x << "x" << c.window.y;
        // The arrangement is picked from the window size given here; nothing on the widgets is
        // changed between windows.
        auto all = engine::lay_out_interface(w.world(), c.window);
        const float k = engine::compute_canvas_scale(c.window, {1280, 720}, 0.5f).factor;
        auto [p_min, p_max] = box(*laid_out(all, panel));
        auto [c_min, c_max] = box(*laid_out(all, child));
        const Vec2 centre{(p_min.x + p_max.x) / 2, (p_min.y + p_max.y) / 2};
        if (c.portrait) {
            EXPECT_NEAR(centre.x, c.window.x / 2, 0.5f);
            // The offset from the top is not doubled by the portrait scale. At 720 by 1280, where
            // k is 1, the panel is centred at (360, 100) and spans x 60 to 660.
            EXPECT_NEAR(centre.y, 100 * k, 0.5f);
            EXPECT_NEAR(p_max.x - p_min.x, 600 * k, 0.5f);
        } else {
            EXPECT_NEAR(centre.x, 200 * k, 0.5f);
            EXPECT_NEAR(centre.y, c.window.y / 2, 0.5f);
            EXPECT_NEAR(p_max.x - p_min.x, 300 * k, 0.5f);
        }
        // The child fills its parent in either arrangement.
        EXPECT_NEAR(c_min.x, p_min.x, 0.5f);
        EXPECT_NEAR(c_max.y, p_max.y, 0.5f);
        auto [q_min, q_max] = box(*laid_out(all, plain));
        // The centre is 50 units in from the right and half the width is 50, so the right edge
        // meets the window's edge at any k.
        EXPECT_NEAR(q_max.x, c.window.x, 0.5f);
        EXPECT_NEAR(q_max.x - q_min.x, 100 * k, 0.5f);
    }
}

}  // namespace portrait_arrangement

// The cached interface layer: a still screen is painted once, a label that changes a few times a second
// is painted again only when it changes and only where it stands, a widget that moves every frame
// repaints every frame, and the squares laid over the scene are those the interface paints in.

#include "platform/engine/ui/interface_layer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "support/test_world.hpp"

namespace {

using engine::InterfaceLayer;
using engine::PixelRect;
using engine::Vec2;
using testing_support::TestWorld;
namespace layout = engine::layout;

constexpr Vec2 kWindow{1280, 720};

// How many pixels of `box` the rectangles hold (they do not overlap).
long area_inside(const std::vector<PixelRect>& rects, const PixelRect& box) {
    long inside = 0;
    for (const PixelRect& r : rects) {
        const PixelRect both{std::max(r.x0, box.x0), std::max(r.y0, box.y0), std::min(r.x1, box.x1),
                             std::min(r.y1, box.y1)};
        inside += both.width() * both.height();
    }
    return inside;
}

std::vector<engine::UiDrawItem> draw(engine::World& w) {
    return engine::build_ui_draw_list(engine::lay_out_interface(w, kWindow), kWindow, nullptr);
}

// A clock label as the HUD has: its text is the game time in quarter seconds, so it changes four times a
// second of game time whatever the frame time.
class Quarter_Clock : public engine::Component {
public:
    engine::Text* label = nullptr;
    void update() override {
        const int quarters = static_cast<int>(std::floor(time().time() * 4 + 1e-6));
        label->set_text(std::to_string(quarters));
    }
};

// A widget sliding right at 90 canvas units per second of game time.
class Slide : public engine::Component {
public:
    void update() override {
        engine::Vec3 p = object().transform().local_position();
        p.x += 90 * time().delta_time();
        object().transform().set_local_position(p);
    }
};

// Runs `frames` frames, updating the layer after each; returns the updates that painted.
long run(TestWorld& w, InterfaceLayer& layer, int frames) {
    const long before = layer.redraws();
    for (int i = 0; i < frames; ++i) {
        w.frames(1);
        layer.update(draw(w.world()), kWindow);
    }
    return layer.redraws() - before;
}

struct HudScreen {
    engine::Object* canvas = nullptr;
    engine::Text* label = nullptr;
    engine::Image* badge = nullptr;
};

HudScreen hud(TestWorld& w) {
    HudScreen s;
    s.canvas = &w->create_object("Canvas");
    s.badge = &layout::widget<engine::Image>(w.world(), "Badge", s.canvas,
                                             layout::at({0.1f, 0.9f}, {}, {120, 120}));
    s.badge->set_color({0.2f, 0.6f, 1, 0.8f});
    s.label = &layout::widget<engine::Text>(w.world(), "Clock", s.canvas, layout::at({0.5f, 0.9f}, {}, {200, 60}),
                                            "0", 40.0f);
    return s;
}

class InterfaceLayerAtFrameTimes : public ::testing::TestWithParam<float> {};

TEST_P(InterfaceLayerAtFrameTimes, AStillScreenIsPaintedOnceAndAChangingLabelOnlyWhenItChanges) {
    const float dt = GetParam();
    const int two_seconds = static_cast<int>(std::lround(2 / dt));
    {
        TestWorld w(dt);
        HudScreen s = hud(w);
        s.label->set_text("12:00");
        InterfaceLayer layer;
        EXPECT_EQ(run(w, layer, two_seconds), 1) << "only the first frame paints a still screen";
        EXPECT_EQ(layer.full_redraws(), 1);
    }
    {
        TestWorld w(dt);
        HudScreen s = hud(w);
        s.canvas->add_component<Quarter_Clock>().label = s.label;
        InterfaceLayer layer;
        w.frames(1);
        layer.update(draw(w.world()), kWindow);
        const long painted = run(w, layer, two_seconds);
        // Eight changes of the label in two seconds of game time, give or take the one at the edge.
        EXPECT_GE(painted, 7);
        EXPECT_LE(painted, 9);
        EXPECT_EQ(layer.full_redraws(), 1);
        // Each repaint covers the label's place, not the badge beside it nor the rest of the window.
        const PixelRect label = engine::item_bounds(draw(w.world()).back());
        const PixelRect region = layer.last_region();
        EXPECT_LE(region.width() * region.height(), label.width() * label.height() * 2);
        EXPECT_LT(region.x1, static_cast<int>(kWindow.x));
        const PixelRect badge = engine::item_bounds(draw(w.world()).front());
        EXPECT_TRUE(region.x0 >= badge.x1 || region.x1 <= badge.x0) << "the badge is not painted again";
    }
    {
        TestWorld w(dt);
        HudScreen s = hud(w);
        s.badge->object().add_component<Slide>();
        InterfaceLayer layer;
        EXPECT_EQ(run(w, layer, two_seconds), two_seconds) << "a widget moving every frame repaints every frame";
        // The region holds where the badge was and where it is now.
        EXPECT_GT(layer.last_region().width(), 120);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, InterfaceLayerAtFrameTimes,
                         ::testing::Values(1.0f / 20, 1.0f / 30, 1.0f / 60, 1.0f / 144));

TEST(InterfaceLayer, ARegionHoldsWhatChangedWhereverItSitsInTheList) {
    // Three pictures; each case changes one, adds one or takes one away, and the region must hold the
    // old and the new place of what changed and nothing of the items that stayed.
    auto item = [](float x, float y, float size, float alpha = 1) {
        engine::UiDrawItem it;
        it.to_window = engine::Affine2::translation({x, y});
        it.max = {size, size};
        it.color = {1, 1, 1, alpha};
        return it;
    };
    const std::vector<engine::UiDrawItem> base = {item(0, 0, 100), item(500, 300, 50), item(1000, 600, 80)};
    struct Case {
        const char* what;
        std::vector<engine::UiDrawItem> next;
        PixelRect must_hold;
        PixelRect must_miss;
    };
    const Case cases[] = {
        {"the middle one moves", {item(0, 0, 100), item(520, 300, 50), item(1000, 600, 80)}, {500, 300, 570, 350},
         {0, 0, 100, 100}},
        {"the last one fades", {item(0, 0, 100), item(500, 300, 50), item(1000, 600, 80, 0.5f)},
         {1000, 600, 1080, 680}, {500, 300, 550, 350}},
        {"one is added at the front", {item(200, 200, 10), item(0, 0, 100), item(500, 300, 50), item(1000, 600, 80)},
         {200, 200, 210, 210}, {1000, 600, 1080, 680}},
        {"the first is taken away", {item(500, 300, 50), item(1000, 600, 80)}, {0, 0, 100, 100},
         {500, 300, 550, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InterfaceLayer layer;
        EXPECT_EQ(layer.update(base, kWindow), (PixelRect{0, 0, 1280, 720}));
        const PixelRect r = layer.update(c.next, kWindow);
        EXPECT_EQ(r.united(c.must_hold), r) << "holds the change";
        EXPECT_TRUE(r.x1 <= c.must_miss.x0 || r.x0 >= c.must_miss.x1 || r.y1 <= c.must_miss.y0 ||
                    r.y0 >= c.must_miss.y1)
            << "leaves what stayed";
        EXPECT_TRUE(layer.update(c.next, kWindow).empty()) << "the same list again paints nothing";
    }
    // Two widgets pulsing in opposite corners repaint their own squares, not the span between them.
    std::vector<engine::UiDrawItem> pulsed = base;
    pulsed[0].color.a = 0.9f;
    pulsed[2].color.a = 0.9f;
    InterfaceLayer corners;
    corners.update(base, kWindow);
    const PixelRect span = corners.update(pulsed, kWindow);
    EXPECT_EQ(span.united({0, 0, 1080, 680}), span);
    // Regions are whole squares, so they may reach past the span to the edge of its squares.
    const int t = InterfaceLayer::kTile;
    const PixelRect squares{span.x0 / t * t, span.y0 / t * t, (span.x1 + t - 1) / t * t, (span.y1 + t - 1) / t * t};
    long painted = 0;
    for (const PixelRect& r : corners.regions()) {
        painted += r.width() * r.height();
        EXPECT_EQ(squares.united(r), squares);
    }
    EXPECT_LT(painted * 10, span.width() * span.height()) << "a tenth of the span at most";
    EXPECT_GE(painted, 2 * 100 * 80);

    InterfaceLayer layer;
    layer.update(base, kWindow);
    EXPECT_EQ(layer.update(base, {1920, 1080}), (PixelRect{0, 0, 1920, 1080})) << "a new size repaints all";
    layer.invalidate();
    EXPECT_EQ(layer.update(base, {1920, 1080}), (PixelRect{0, 0, 1920, 1080})) << "so does a lost layer";
    EXPECT_EQ(layer.full_redraws(), 3);
}

TEST(InterfaceLayer, AWidgetPulsingInPlaceRepaintsItsOwnBoxNotItsSquares) {
    // A glow behind a button, its colour pulsing, and a small icon changing far from it; neither lies on the
    // squares' lines, so whole squares would paint a rim round each that nothing changed in.
    engine::UiDrawItem glow;
    glow.to_window = engine::Affine2::translation({59, 157});
    glow.max = {562, 303};
    glow.color = {1, 1, 1, 0.5f};
    engine::UiDrawItem icon = glow;
    icon.to_window = engine::Affine2::translation({930, 20});
    icon.max = {70, 70};
    engine::UiDrawItem still = glow;
    still.to_window = engine::Affine2::translation({300, 500});
    still.max = {400, 100};
    InterfaceLayer layer;
    layer.update({glow, icon, still}, kWindow);
    for (const float alpha : {0.6f, 0.7f}) {
        glow.color.a = icon.color.a = alpha;
        const PixelRect region = layer.update({glow, icon, still}, kWindow);
        ASSERT_FALSE(region.empty());
        long painted = 0;
        for (const PixelRect& r : layer.regions()) painted += r.width() * r.height();
        const PixelRect g = engine::item_bounds(glow), i = engine::item_bounds(icon);
        EXPECT_EQ(painted, g.width() * g.height() + i.width() * i.height());
        // Every changed pixel is painted.
        for (const PixelRect& b : {g, i}) EXPECT_EQ(area_inside(layer.regions(), b), b.width() * b.height());
    }
}

TEST(InterfaceLayer, OnlyTheSquaresSomethingIsPaintedInAreLaidOverTheScene) {
    engine::UiDrawItem corner;
    corner.max = {30, 30};
    corner.color = {1, 1, 1, 1};
    engine::UiDrawItem strip = corner;
    strip.to_window = engine::Affine2::translation({100, 710});
    strip.max = {300, 10};
    InterfaceLayer layer;
    layer.update({corner, strip}, kWindow);
    int area = 0;
    for (const PixelRect& r : layer.covered()) {
        area += r.width() * r.height();
        EXPECT_EQ(r.clipped(1280, 720), r);
    }
    // The corner's square, and the strip's squares in the last row (cut to the window's 720 rows).
    const int t = InterfaceLayer::kTile;
    EXPECT_EQ(area, t * t + 6 * t * (720 - 11 * t));
    // Every painted pixel lies in a covered square.
    for (const engine::UiDrawItem& it : {corner, strip}) {
        const PixelRect b = engine::item_bounds(it).clipped(1280, 720);
        EXPECT_EQ(area_inside(layer.covered(), b), b.width() * b.height());
    }
}

}  // namespace

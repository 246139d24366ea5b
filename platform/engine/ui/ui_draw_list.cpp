// Turning widgets into rectangles and text runs.
#include "platform/engine/ui/ui_draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/scrollbar.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/toast_board.hpp"

namespace engine {

namespace {

constexpr Color kTrack{0.05f, 0.06f, 0.1f, 0.55f};
constexpr Color kFill{1.0f, 0.72f, 0.1f, 1};
constexpr Color kHandle{1, 1, 1, 1};

// Brightness and opacity are scaled apart: `k` touches only red, green and blue, `alpha` only the
// alpha, so a colour can darken without turning more transparent.
Color times(Color c, float k, float alpha = 1) {
    return {c.r * k, c.g * k, c.b * k, c.a * alpha};
}

// A button shows its state on the picture of its own object: darker while held, dimmed when it
// cannot be pressed.
Color button_tint(const Object& o, Color c) {
    // The button is looked up on the picture's own object, so a picture on a child object keeps
    // its plain colour. The interactable test comes first and wins: a button that is both held and
    // not interactable gets the dimmed look.
    auto* b = o.get_component<Button>();
    if (!b) return c;
    if (!b->interactable()) return times(c, 0.6f, 0.75f);
    if (b->pressed()) return times(c, 0.8f);
    return c;
}

// `mn` and `mx` are in the widget's own units with y up from its bottom-left corner; `to_window`
// carries them to window pixels. Without a texture the item is a plain coloured rectangle.
UiDrawItem quad(const LaidOutElement& l, Vec2 mn, Vec2 mx, Color c, TexturePtr tex = nullptr) {
    UiDrawItem d;
    d.to_window = l.to_window;
    d.min = mn;
    d.max = mx;
    d.color = c;
    d.texture = std::move(tex);
    return d;
}

void add_slider(std::vector<UiDrawItem>& out, const LaidOutElement& l, const Slider& s) {
    float w = l.size.x, h = l.size.y;
    float range = s.max_value() - s.min_value();
    // A range of zero width, which Slider::set_range leaves when max is not above min, would
    // divide by zero, so the fill counts as empty.
    float f = range > 0 ? (s.value() - s.min_value()) / range : 0;
    float band = h * 0.36f;
    float y0 = (h - band) / 2;
    float alpha = s.interactable() ? 1.0f : 0.5f;
    out.push_back(quad(l, {0, y0}, {w, y0 + band}, times(kTrack, 1, alpha)));
    out.push_back(quad(l, {0, y0}, {w * f, y0 + band}, times(kFill, 1, alpha)));
    float r = h / 2;
    // Keeps the round handle inside the track at both ends. At 200 by 40, r is 20: a value a
    // quarter along puts the centre at 50, while the minimum gives 20 instead of 0. The inner max
    // keeps the upper bound from falling below the lower one when the slider is narrower than it
    // is tall, which std::clamp does not allow.
    float cx = std::clamp(w * f, r, std::max(r, w - r));
    out.push_back(quad(l, {cx - r, 0}, {cx + r, h}, times(kHandle, 1, alpha), ui_disc_texture()));
}

void add_scrollbar(std::vector<UiDrawItem>& out, const LaidOutElement& l, const Scrollbar& s) {
    float w = l.size.x, h = l.size.y;
    out.push_back(quad(l, {0, 0}, {w, h}, kTrack));
    float a = s.handle_start(), b = s.handle_end();
    Color c = s.interactable() ? Color{0.95f, 0.95f, 1, 0.9f} : Color{0.6f, 0.6f, 0.65f, 0.6f};
    // A vertical bar counts from the top while y runs up, so the fractions are turned over. With a
    // handle size of 0.2 and value 0, a is 0 and b is 0.2; on a bar 100 high the handle covers y
    // 80 to 100, the top fifth.
    if (s.direction() == Scrollbar::Direction::LeftToRight)
        out.push_back(quad(l, {w * a, 0}, {w * b, h}, c));
    else
        out.push_back(quad(l, {0, h * (1 - b)}, {w, h * (1 - a)}, c));
}

// The focus ring: a rounded gold frame a little outside the button, on a soft dark edge so it
// reads on any picture, drawn over everything else on screen. Its corners are quarters of a ring
// picture, so the ring keeps one thickness all the way round.
constexpr float kRingRadius = 18, kRingThickness = 5;

// Four straight strips and four corner pictures that meet without overlapping, because a
// translucent colour would show darker wherever two pieces covered the same spot. `outset` is how
// far the frame's outer edge lies beyond the widget.
void add_rounded_frame(std::vector<UiDrawItem>& out, const LaidOutElement& l, float outset, float radius, Color c) {
    const float w = l.size.x, h = l.size.y;
    const float x0 = -outset, y0 = -outset, x1 = w + outset, y1 = h + outset;
    // On a small widget the radius shrinks to half the shorter side, so opposite corners never
    // cross.
    const float r = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    // The corner picture is stretched to r, and its band scales along with it, so the strips must
    // use the same proportion to line up: radius 18 gives 5, radius 22 about 6.1.
    const float t = r * kRingThickness / kRingRadius;
    out.push_back(quad(l, {x0 + r, y1 - t}, {x1 - r, y1}, c));
    out.push_back(quad(l, {x0 + r, y0}, {x1 - r, y0 + t}, c));
    out.push_back(quad(l, {x0, y0 + r}, {x0 + t, y1 - r}, c));
    out.push_back(quad(l, {x1 - t, y0 + r}, {x1, y1 - r}, c));
    const TexturePtr ring = ui_ring_texture();
    auto corner = [&](Vec2 mn, Vec2 uv) {
        UiDrawItem d = quad(l, mn, mn + Vec2{r, r}, c, ring);
        d.uv_min = uv;
        d.uv_max = uv + Vec2{0.5f, 0.5f};
        out.push_back(std::move(d));
    };
    corner({x0, y0}, {0, 0});
    corner({x1 - r, y0}, {0.5f, 0});
    corner({x0, y1 - r}, {0, 0.5f});
    corner({x1 - r, y1 - r}, {0.5f, 0.5f});
}

// The dark frame goes in first so the gold one covers its inner part. On a widget large enough for
// the full radii, gold spans 7 to 2 units outside the edge, leaving 3 units of dark beyond it.
void add_focus_ring(std::vector<UiDrawItem>& out, const LaidOutElement& l) {
    add_rounded_frame(out, l, 10, kRingRadius + 4, {0.02f, 0.03f, 0.06f, 0.55f});
    add_rounded_frame(out, l, 7, kRingRadius, kFocusRing);
}

void add_toast(std::vector<UiDrawItem>& out, const std::string& text, Vec2 window_size) {
    CanvasScale s = compute_canvas_scale(window_size, {1280, 720}, 0.5f);
    LaidOutElement l;
    float font = 30;
    // The width is estimated from the text's length in bytes, not measured: 10 bytes give 60 + 168
    // = 228 units. Long messages stop at nine tenths of the canvas.
    float w = std::min(s.canvas_size.x * 0.9f, 60 + 0.56f * font * static_cast<float>(text.size()));
    float h = 64;
    l.size = {w, h};
    // The negative y scale and the window height as offset turn canvas units, y up from the
    // bottom, into window pixels, y down. The translation centres the box and puts its lower edge
    // 12% up the canvas.
    l.to_window = Affine2{s.factor, 0, 0, -s.factor, 0, window_size.y} *
                  Affine2::translation({(s.canvas_size.x - w) / 2, s.canvas_size.y * 0.12f});
    out.push_back(quad(l, {0, 0}, {w, h}, {0.08f, 0.08f, 0.1f, 0.88f}));
    // Rounded ends: the outer halves of a disc on either side.
    UiDrawItem left = quad(l, {-h / 2, 0}, {0, h}, {0.08f, 0.08f, 0.1f, 0.88f}, ui_disc_texture());
    // Each cap is half as wide as it is tall and takes half of the disc's width, so the ends stay
    // round.
    left.uv_max.x = 0.5f;
    UiDrawItem right = quad(l, {w, 0}, {w + h / 2, h}, {0.08f, 0.08f, 0.1f, 0.88f}, ui_disc_texture());
    right.uv_min.x = 0.5f;
    out.push_back(std::move(left));
    out.push_back(std::move(right));
    UiDrawItem t = quad(l, {0, 0}, {w, h}, {1, 1, 1, 1});
    t.kind = UiDrawItem::Kind::Text;
    t.text = text;
    t.font_size = font;
    out.push_back(std::move(t));
}

}  // namespace

TexturePtr ui_disc_texture() {
    // Built on the first call and shared afterwards. item_digest mixes in the picture's id, so
    // keeping one texture lets unchanged items keep their digest from frame to frame.
    static const TexturePtr disc = [] {
        constexpr int n = 64;
        auto t = Texture::solid("ui_disc", n, n, {1, 1, 1, 0});
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = static_cast<float>(x) + 0.5f - n / 2.0f, dy = static_cast<float>(y) + 0.5f - n / 2.0f;
                // Distance from the disc's centre to the middle of the pixel. Alpha falls from 1
                // to 0 over the last pixel, so d = 31.5 gives 0.5 and the edge is smooth. The
                // colour stays white even where transparent, so filtering changes only alpha.
                float d = std::sqrt(dx * dx + dy * dy);
                t->set_pixel(x, y, {1, 1, 1, std::clamp(n / 2.0f - d, 0.0f, 1.0f)});
            }
        return TexturePtr(t);
    }();
    return disc;
}

TexturePtr ui_ring_texture() {
    static const TexturePtr ring = [] {
        constexpr int n = 64;
        // The band takes the same share of the radius as kRingThickness does of kRingRadius: inner
        // is 32 * 13 / 18, about 23.1. add_rounded_frame relies on this for its strips.
        constexpr float outer = n / 2.0f, inner = outer * (1 - kRingThickness / kRingRadius);
        auto t = Texture::solid("ui_ring", n, n, {1, 1, 1, 0});
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = static_cast<float>(x) + 0.5f - outer, dy = static_cast<float>(y) + 0.5f - outer;
                float d = std::sqrt(dx * dx + dy * dy);
                // One ramp fades the outer edge and the other the inner; their product is opaque
                // only between them, at d = 28 for instance, and zero in the hole.
                t->set_pixel(x, y, {1, 1, 1, std::clamp(outer - d, 0.0f, 1.0f) * std::clamp(d - inner, 0.0f, 1.0f)});
            }
        return TexturePtr(t);
    }();
    return ring;
}

// Items are painted in list order, and InterfaceLayer::update compares lists by position, so the
// order here decides both what covers what and how much is repainted.
std::vector<UiDrawItem> build_ui_draw_list(const std::vector<LaidOutElement>& layout, Vec2 window_size,
                                           const ToastBoard* toasts) {
    std::vector<UiDrawItem> out;
    // Only a starting size: a slider adds three items and a focus ring sixteen, and the vector
    // grows when needed.
    out.reserve(layout.size() + 8);
    for (const LaidOutElement& l : layout) {
        UiElement* e = l.element;
        const Object& o = e->object();
        Vec2 size = l.size;
        // The widget's actual type picks the branch; a widget of any other type adds nothing here.
        if (auto* img = dynamic_cast<Image*>(e)) {
            float f = img->fill_amount();
            if (f <= 0) continue;
            UiDrawItem d = quad(l, {0, 0}, {size.x * f, size.y}, button_tint(o, img->color()), img->picture());
            // The picture is cut along with the rectangle, so a partial fill uncovers it rather
            // than squeezing it: at 0.25 a widget 200 wide draws 50 units showing the left
            // quarter.
            d.uv_max = {f, 1};
            out.push_back(std::move(d));
        } else if (auto* raw = dynamic_cast<RawImage*>(e)) {
            out.push_back(quad(l, {0, 0}, size, button_tint(o, raw->color()), raw->texture()));
        } else if (auto* text = dynamic_cast<Text*>(e)) {
            if (text->text().empty()) continue;
            UiDrawItem d = quad(l, {0, 0}, size, text->color());
            d.kind = UiDrawItem::Kind::Text;
            d.text = text->text();
            d.font_size = text->font_size();
            d.align = text->align();
            d.bold = text->bold();
            out.push_back(std::move(d));
        } else if (auto* panel = dynamic_cast<Panel*>(e)) {
            if (panel->color().a > 0) out.push_back(quad(l, {0, 0}, size, panel->color(), panel->picture()));
        } else if (auto* slider = dynamic_cast<Slider*>(e)) {
            add_slider(out, l, *slider);
        } else if (auto* bar = dynamic_cast<Scrollbar*>(e)) {
            add_scrollbar(out, l, *bar);
        }
    }
    // A second pass, because a ring added beside its own widget would be painted over by
    // neighbours later in the layout.
    for (const LaidOutElement& l : layout) {
        const Object& o = l.element->object();
        const auto* b = o.get_component<Button>();
        const auto* s = o.get_component<Slider>();
        if ((b && b->focused() && b->enabled()) || (s && s->focused() && s->enabled())) add_focus_ring(out, l);
    }
    // Added last, so the toast also lies over a focus ring. A null board, or one with no message
    // due, adds nothing.
    if (toasts)
        if (auto t = toasts->current()) add_toast(out, *t, window_size);
    return out;
}

}  // namespace engine

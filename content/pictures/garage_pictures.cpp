// Control-mode pictures, markers and tags of the garage, drawn with the painter.
#include "content/pictures/garage_pictures.hpp"

#include <cmath>
#include <string>

#include "content/pictures/painter.hpp"

namespace content {

namespace {

using engine::Color;
// Paints the garage's textures in code. garage_pictures() runs make() on its first call and keeps
// the result, so later callers share one set. The control pictures and the arrows go through
// Texture::painted with a name and a painting callback, while make() paints the rest directly on
// canvases. Later shapes land on top of earlier ones, so each picture is built from back to front.
constexpr Color kWhite{0.96f, 0.96f, 0.98f, 1}, kDark{0.12f, 0.14f, 0.19f, 1}, kGold{1, 0.82f, 0.2f, 1};

engine::TexturePtr control_picture(int mode) {
    const std::string name = "control_" + std::to_string(mode + 1);
    // Captures by copy, so the callback holds its own name and mode and needs nothing of this
    // call's locals.
    return engine::Texture::painted(name, [=] {
        auto t = paint::canvas(name.c_str(), 128, 128);
        paint::rounded_box(*t, 2, 2, 124, 124, 22, kDark);
        paint::rounded_box(*t, 6, 6, 116, 116, 18, {0.2f, 0.24f, 0.32f, 1});
        switch (mode) {
            case 0:  // two arrow buttons
                for (float side : {-1.0f, 1.0f}) {
                    const float cx = 64 + side * 28;
                    paint::disc(*t, cx, 64, 24, {0.35f, 0.4f, 0.5f, 1});
                    paint::polygon(*t, {{cx - side * 10, 64}, {cx + side * 8, 50}, {cx + side * 8, 78}}, kWhite);
                }
                break;
            case 1:  // a phone tilted, with curved arrows
                paint::polygon(*t, {{40, 44}, {92, 30}, {100, 80}, {48, 94}}, kWhite);
                paint::polygon(*t, {{46, 48}, {88, 37}, {94, 76}, {52, 87}}, {0.2f, 0.5f, 0.9f, 1});
                paint::ring(*t, 64, 64, 56, 50, {1, 1, 1, 0.5f});
                break;
            default:  // a steering wheel
                paint::ring(*t, 64, 64, 44, 34, kWhite);
                paint::disc(*t, 64, 64, 12, kWhite);
                paint::capsule(*t, 30, 62, 98, 62, 5, kWhite);
                paint::capsule(*t, 64, 64, 64, 100, 5, kWhite);
                break;
        }
        return t;
    });
}

engine::TexturePtr arrow(bool right) {
    return engine::Texture::painted(right ? "garage_arrow_right" : "garage_arrow_left", [=] {
        auto t = paint::canvas(right ? "garage_arrow_right" : "garage_arrow_left", 96, 96);
        paint::disc(*t, 48, 48, 44, {0, 0, 0, 0.45f});
        paint::disc(*t, 48, 48, 40, {1, 0.55f, 0.1f, 1});
        // Mirrors the arrowhead about x 48: the tip lies at 68 for the right arrow and at 28 for
        // the left.
        const float s = right ? 1.0f : -1.0f;
        paint::polygon(*t, {{48 + s * 20, 48}, {48 - s * 12, 24}, {48 - s * 12, 72}}, kWhite);
        return t;
    });
}

GaragePictures make() {
    GaragePictures g;
    for (int i = 0; i < 3; ++i) g.control[static_cast<std::size_t>(i)] = control_picture(i);
    auto card = paint::canvas("garage_slot_card", 128, 128);
    paint::rounded_box(*card, 2, 2, 124, 124, 16, {0.1f, 0.12f, 0.17f, 0.9f});
    paint::rounded_box(*card, 5, 5, 118, 118, 13, {0.2f, 0.23f, 0.3f, 1});
    g.slot_card = card;
    auto ring = paint::canvas("garage_slot_ring", 128, 128);
    paint::rounded_box(*ring, 0, 0, 128, 128, 18, kGold);
    paint::rounded_box(*ring, 7, 7, 114, 114, 13, {0, 0, 0, 0});
    // Punch out the middle: the painter blends, so clear it by hand.
    for (int y = 9; y < 119; ++y)
        for (int x = 9; x < 119; ++x) ring->set_pixel(x, y, {0, 0, 0, 0});
    // The badge must follow the clearing: its disc spans x 92 to 124 and y 4 to 36, which overlaps
    // the cleared square of 9 to 118, and the overlap would be wiped.
    paint::disc(*ring, 108, 20, 16, kGold);
    paint::capsule(*ring, 100, 20, 106, 27, 2.5f, kDark);
    paint::capsule(*ring, 106, 27, 116, 13, 2.5f, kDark);
    g.slot_ring = ring;
    auto glow = paint::canvas("garage_tab_glow", 128, 64);
    paint::rounded_box(*glow, 0, 0, 128, 64, 20, {1, 0.7f, 0.15f, 1});
    paint::rounded_box(*glow, 4, 4, 120, 56, 16, {1, 0.85f, 0.35f, 1});
    g.tab_glow = glow;
    auto tag = paint::canvas("garage_price_tag", 128, 48);
    paint::rounded_box(*tag, 0, 0, 128, 48, 22, {0, 0, 0, 0.7f});
    paint::disc(*tag, 24, 24, 15, kGold);
    paint::disc(*tag, 24, 24, 10, paint::shade(kGold, 0.8f));
    g.price_tag = tag;
    auto tick = paint::canvas("garage_tick", 64, 64);
    paint::disc(*tick, 32, 32, 30, {0.15f, 0.7f, 0.3f, 1});
    // Both strokes share the point (28, 44), which joins them into one tick.
    paint::capsule(*tick, 18, 33, 28, 44, 4, kWhite);
    paint::capsule(*tick, 28, 44, 47, 22, 4, kWhite);
    g.tick = tick;
    auto step = paint::canvas("garage_step", 16, 32);
    paint::rounded_box(*step, 1, 1, 14, 30, 4, kWhite);
    g.step = step;
    g.arrow_left = arrow(false);
    g.arrow_right = arrow(true);
    auto floor = paint::canvas("showroom_floor", 256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float dx = static_cast<float>(x) - 128, dy = static_cast<float>(y) - 128;
            // Distance from the centre, scaled to reach 1 at the middle of each side; the corners
            // come to about 1.41.
            const float r = std::sqrt(dx * dx + dy * dy) / 128;
            const float rings = 0.5f + 0.5f * std::cos(r * 40);
            // Faint rings about 20 pixels apart run out to 0.95, then a bright band up to 1, then
            // plain 0.22. The centre gives 0.22 + 0.05 = 0.27 and the band 0.22 + 0.5 = 0.72, so
            // even the blue, raised by 1.1, stays below 1.
            const float k = 0.22f + 0.05f * rings * (r < 0.95f ? 1.0f : 0.0f) + (r > 0.95f && r < 1 ? 0.5f : 0.0f);
            floor->set_pixel(x, y, {k, k * 1.02f, k * 1.1f, 1});
        }
    g.floor = floor;
    return g;
}

}  // namespace

const GaragePictures& garage_pictures() {
    // Initialised once even if several threads make the first call together; the returned
    // reference stays good until the program shuts down.
    static const GaragePictures g = make();
    return g;
}

}  // namespace content

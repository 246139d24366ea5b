// Painting the menu's pictures.
#include "content/menu/menu_art.hpp"

#include <algorithm>
#include <cmath>

#include "content/pictures/painter.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Texture;

// Draws the menu's pictures in code from discs, rounded boxes, gradients and per-pixel formulas.
// Most helpers give a name and a painting lambda to Texture::painted; the glow and the purse are
// painted directly in make_menu_art, which gathers the results into one MenuArt. Later strokes
// cover earlier ones, so the order of calls inside a painter is part of the picture. Row 0 is the
// top here, while the menu's layout offsets grow upwards.
Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A glossy pill: a darker rim, the face with a vertical gradient and a highlight band.
engine::TexturePtr button_face(const char* name, Color base, int w = 256, int h = 96) {
    // The capture copies the name's pointer, not its text, so the string must outlive the painter;
    // the literals passed by make_menu_art do.
    return engine::Texture::painted(name, [=] {
        auto t = paint::canvas(name, w, h);
        float fw = static_cast<float>(w), fh = static_cast<float>(h);
        float r = fh * 0.45f;
        // The rim reaches the bottom edge while the face stops 8 pixels above it, so the rim shows
        // as a lip below.
        paint::rounded_box(*t, 0, 4, fw, fh - 4, r, shade(base, 0.55f));
        // The gradient fills a whole rectangle, so it goes on a scratch canvas and is then copied
        // through the pill's shape.
        auto face = paint::canvas("face", w, h);
        paint::vertical_gradient(*face, shade(base, 1.2f), shade(base, 0.85f));
        for (int y = 0; y < h - 8; ++y)
            for (int x = 0; x < w; ++x) {
                float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                // qx and qy measure how far the pixel lies beyond the straight middle part and are
                // zero inside it, so d is the distance to the outline, negative inside.
                float qx = std::max(std::abs(fx - fw / 2) - (fw / 2 - r), 0.0f);
                float qy = std::max(std::abs(fy - (fh - 8) / 2) - ((fh - 8) / 2 - r), 0.0f);
                float d = std::sqrt(qx * qx + qy * qy) - r;
                // Coverage gives a soft edge: d of -0.5 or less paints fully, 0 paints half, 0.5
                // or more leaves the pixel alone.
                paint::blend(*t, x, y, face->pixel(x, y), std::clamp(0.5f - d, 0.0f, 1.0f));
            }
        paint::rounded_box(*t, fh * 0.3f, fh * 0.1f, fw - fh * 0.6f, fh * 0.22f, fh * 0.11f, {1, 1, 1, 0.35f});
        return t;
    });
}

engine::TexturePtr frame(const char* name, Color fill, Color edge, int w, int h) {
    return engine::Texture::painted(name, [=] {
        auto t = paint::canvas(name, w, h);
        float fw = static_cast<float>(w), fh = static_cast<float>(h);
        paint::rounded_box(*t, 0, 0, fw, fh, 36, edge);
        // The 8-pixel inset leaves the edge colour showing as a border, so w and h must be larger
        // than 16.
        paint::rounded_box(*t, 8, 8, fw - 16, fh - 16, 30, fill);
        paint::rounded_box(*t, 8, 8, fw - 16, 60, 30, {1, 1, 1, 0.08f});
        return t;
    });
}

// Shared by the backdrop's gradient and MenuArt::sky_top, so the fill above a taller window
// matches the picture's top row.
constexpr Color kSkyTop{0.07f, 0.09f, 0.25f, 1};

engine::TexturePtr backdrop() {
    return engine::Texture::painted("menu_backdrop", [=] {
        auto t = paint::canvas("menu_backdrop", 640, 360);
        paint::vertical_gradient(*t, kSkyTop, {0.95f, 0.45f, 0.25f, 1});
        // The sun setting behind the hills, at the end of the road.
        paint::disc(*t, 320, 236, 40, {1, 0.8f, 0.45f, 0.95f});
        // Distant hills and a road running to the horizon.
        for (int x = 0; x < 640; ++x) {
            float fx = static_cast<float>(x);
            // The two waves add at most 28 either way, which keeps the hill line between rows 202
            // and 258, inside the picture.
            int hill = 230 + static_cast<int>(18 * std::sin(fx * 0.02f) + 10 * std::sin(fx * 0.053f + 1));
            for (int y = hill; y < 360; ++y) t->set_pixel(x, y, {0.12f, 0.14f, 0.22f, 1});
        }
        for (int y = 250; y < 360; ++y) {
            // k runs from 0 at the horizon to 0.99 in the last row and sets the road's width, its
            // lightening and the dashes. A dash is a strip where the whole part of 14 * sqrt(k) is
            // even: strip 2 covers rows 253 to 255, strip 12 rows 331 to 344.
            float k = static_cast<float>(y - 250) / 110.0f;
            float half = 8 + k * 300;
            for (int x = static_cast<int>(320 - half); x < static_cast<int>(320 + half); ++x)
                if (x >= 0 && x < 640) t->set_pixel(x, y, {0.16f + 0.05f * k, 0.16f + 0.05f * k, 0.19f + 0.05f * k, 1});
            // Dashed centre line, longer towards the viewer.
            if (static_cast<int>(std::pow(k, 0.5f) * 14) % 2 == 0)
                paint::rounded_box(*t, 320 - 1 - 3 * k, static_cast<float>(y), 2 + 6 * k, 1, 0, {1, 0.85f, 0.3f, 1});
        }
        return t;
    });
}

// A speaker, with sound waves or a cross.
engine::TexturePtr speaker(bool on) {
    return engine::Texture::painted(on ? "sound_on" : "sound_off", [=] {
        auto t = paint::canvas(on ? "sound_on" : "sound_off", 128, 128);
        paint::disc(*t, 64, 64, 62, on ? Color{0.2f, 0.7f, 0.35f, 1} : Color{0.55f, 0.2f, 0.2f, 1});
        paint::rounded_box(*t, 30, 50, 20, 28, 3, {1, 1, 1, 1});
        for (int i = 0; i < 30; ++i) {
            float k = static_cast<float>(i) / 30.0f;
            // Top and height change together, 50 - 22k + (28 + 44k) / 2 = 64, so the widening
            // slices stay centred on the disc.
            paint::rounded_box(*t, 48 + k * 20, 50 - k * 22, 2, 28 + k * 44, 1, {1, 1, 1, 1});
        }
        if (on) {
            for (float r : {14.0f, 26.0f})
                for (int a = -40; a <= 40; a += 4) {
                    float rad = static_cast<float>(a) * engine::kDegToRad;
                    paint::disc(*t, 76 + r * std::cos(rad), 64 + r * std::sin(rad), 3, {1, 1, 1, 1});
                }
        } else {
            for (int i = 0; i < 24; ++i) {
                float k = static_cast<float>(i);
                paint::disc(*t, 80 + k, 50 + k * 1.15f, 3, {1, 1, 1, 1});
                paint::disc(*t, 80 + k, 78 - k * 1.15f, 3, {1, 1, 1, 1});
            }
        }
        return t;
    });
}

// A pair of beamed notes, struck through when off.
engine::TexturePtr note(bool on) {
    return engine::Texture::painted(on ? "music_on" : "music_off", [=] {
        auto t = paint::canvas(on ? "music_on" : "music_off", 128, 128);
        paint::disc(*t, 64, 64, 62, on ? Color{0.25f, 0.45f, 0.85f, 1} : Color{0.55f, 0.2f, 0.2f, 1});
        paint::disc(*t, 46, 88, 12, {1, 1, 1, 1});
        paint::disc(*t, 84, 80, 12, {1, 1, 1, 1});
        paint::rounded_box(*t, 54, 34, 5, 56, 2, {1, 1, 1, 1});
        paint::rounded_box(*t, 92, 26, 5, 56, 2, {1, 1, 1, 1});
        // The beam climbs 0.2 per pixel, from row 34 at the first stem to about row 26, the top of
        // the second.
        for (int i = 0; i < 40; ++i)
            paint::rounded_box(*t, 54 + static_cast<float>(i), 34 - static_cast<float>(i) * 0.2f, 2, 10, 1,
                               {1, 1, 1, 1});
        if (!on)
            for (int i = 0; i < 90; ++i)
                paint::disc(*t, 19 + static_cast<float>(i), 19 + static_cast<float>(i), 4, {1, 1, 1, 0.9f});
        return t;
    });
}

engine::TexturePtr pill(bool on) {
    return engine::Texture::painted(on ? "pill_on" : "pill_off", [=] {
        auto t = paint::canvas(on ? "pill_on" : "pill_off", 96, 48);
        paint::rounded_box(*t, 0, 0, 96, 48, 24, on ? Color{0.2f, 0.75f, 0.3f, 1} : Color{0.35f, 0.35f, 0.38f, 1});
        // The knob shares its centre with one rounded end of the pill; radius 19 inside 24 leaves
        // a margin of 5.
        paint::disc(*t, on ? 72.0f : 24.0f, 24, 19, {1, 1, 1, 1});
        return t;
    });
}

engine::TexturePtr star() {
    return engine::Texture::painted("star", [=] {
        auto t = paint::canvas("star", 64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 33.0f;
                float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
                // The outline's radius varies with the angle, from 28 at a point to 14 in a notch.
                // The squared cosine of 2.5 times the angle repeats every 72 degrees, giving five
                // points, and the added quarter turn aims one upwards: a = -90 degrees gives cos 0
                // = 1, so edge = 28.
                float edge = 14 + 14 * std::pow(std::abs(std::cos(2.5f * (a + engine::kPi / 2))), 2.0f);
                paint::blend(*t, x, y, {1, 0.82f, 0.15f, 1}, std::clamp(edge - r + 0.5f, 0.0f, 1.0f));
            }
        return t;
    });
}

// A band 8 pixels wide along the edge of a level tile's rounded square.
engine::TexturePtr ring() {
    return engine::Texture::painted("level_ring", [=] {
        auto t = paint::canvas("level_ring", 128, 128);
        const float half = 59, r = 52;
        paint::fill_shape(*t, 0, 0, 128, 128,
                          [half, r](float x, float y) {
                              float qx = std::max(std::abs(x - 64) - (half - r), 0.0f);
                              float qy = std::max(std::abs(y - 64) - (half - r), 0.0f);
                              // The absolute value measures distance from the outline on both
                              // sides, so the result is negative only within 4 pixels of it, which
                              // makes a hollow band instead of a filled square.
                              return std::abs(std::sqrt(qx * qx + qy * qy) - r) - 4;
                          },
                          {1, 0.82f, 0.2f, 1});
        return t;
    });
}

engine::TexturePtr coin() {
    return engine::Texture::painted("coin", [=] {
        auto t = paint::canvas("coin", 64, 64);
        paint::disc(*t, 32, 32, 30, {0.75f, 0.5f, 0.05f, 1});
        paint::disc(*t, 32, 32, 25, {1, 0.8f, 0.2f, 1});
        paint::ring(*t, 32, 32, 19, 16, {0.8f, 0.55f, 0.08f, 1});
        paint::star(*t, 32, 33, 11, 5, 5, {0.8f, 0.55f, 0.08f, 1});
        return t;
    });
}

engine::TexturePtr wheel_icon() {
    return engine::Texture::painted("wheel_icon", [=] {
        auto t = paint::canvas("wheel_icon", 128, 128);
        paint::disc(*t, 64, 64, 62, {0.08f, 0.08f, 0.1f, 1});
        paint::disc(*t, 64, 64, 40, {0.8f, 0.8f, 0.85f, 1});
        paint::disc(*t, 64, 64, 12, {0.25f, 0.25f, 0.3f, 1});
        for (int s = 0; s < 5; ++s) {
            // Spokes stand 72 degrees apart. Their dots reach from 9 to 41 pixels out, overlapping
            // the hub (12) and the tyre (40), so no gap shows at either end.
            float a = static_cast<float>(s) * 2 * engine::kPi / 5;
            for (int i = 14; i < 38; i += 2)
                paint::disc(*t, 64 + std::cos(a) * static_cast<float>(i), 64 + std::sin(a) * static_cast<float>(i), 5,
                            {0.45f, 0.45f, 0.5f, 1});
        }
        return t;
    });
}

}  // namespace

// Sets every field of MenuArt, so a picture added to the struct needs its line here too.
MenuArt make_menu_art() {
    MenuArt a;
    a.backdrop = backdrop();
    a.sky_top = kSkyTop;
    a.panel = frame("panel", {0.08f, 0.1f, 0.2f, 0.92f}, {1, 0.7f, 0.15f, 1}, 512, 384);
    a.dialog = frame("dialog", {0.1f, 0.12f, 0.24f, 0.97f}, {0.95f, 0.95f, 1, 1}, 512, 320);
    a.button_orange = button_face("button_orange", {1.0f, 0.55f, 0.1f, 1});
    a.button_green = button_face("button_green", {0.25f, 0.75f, 0.3f, 1});
    a.button_red = button_face("button_red", {0.85f, 0.2f, 0.2f, 1});
    a.button_blue = button_face("button_blue", {0.2f, 0.45f, 0.9f, 1});
    a.button_round = button_face("button_round", {0.95f, 0.65f, 0.15f, 1}, 128, 128);
    a.level_tile = button_face("level_tile", {0.3f, 0.35f, 0.6f, 1}, 128, 128);
    a.level_ring = ring();
    auto glow = paint::canvas("glow", 128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float dx = (static_cast<float>(x) - 63.5f) / 64, dy = (static_cast<float>(y) - 63.5f) / 64;
            // Falls from 1 at the centre to 0 at 64 pixels; squared for the alpha, halfway out
            // gives 0.25. The clamp must come before the squaring: a corner's -0.4 would otherwise
            // become a visible 0.16.
            float k = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            glow->set_pixel(x, y, {1, 0.85f, 0.5f, k * k});
        }
    a.glow = glow;
    a.star = star();
    a.sound_on = speaker(true);
    a.sound_off = speaker(false);
    a.music_on = note(true);
    a.music_off = note(false);
    a.pill_on = pill(true);
    a.pill_off = pill(false);
    a.wheel_icon = wheel_icon();
    auto purse = paint::canvas("purse", 240, 96);
    // The canvas has the same 240 by 96 size as the purse widget in build_purse, so the pill keeps
    // its proportions.
    paint::rounded_box(*purse, 2, 2, 236, 92, 44, {0.05f, 0.06f, 0.12f, 0.8f});
    a.purse = purse;
    a.coin = coin();
    return a;
}

}  // namespace content

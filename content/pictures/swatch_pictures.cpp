// Paint drops, rims and stickers.
#include "content/pictures/swatch_pictures.hpp"

#include <cmath>
#include <string>

#include "content/pictures/painter.hpp"

namespace content {

namespace {

using engine::Color;
// Both sides of every square picture here; kC is its centre, 64. Many sticker shapes use plain
// pixel numbers that assume this size.
constexpr int kSize = 128;
constexpr float kC = kSize / 2.0f;

// A card behind every swatch so they read as shop items.
void card(engine::Texture& t) {
    // The shadow reaches down to y = 128 and the frame only to 124, so a 4-pixel strip of shadow
    // shows below. The lighter face is inset by 4 more pixels, which leaves the frame visible as a
    // border.
    paint::rounded_box(t, 2, 4, kSize - 4, kSize - 4, 20, {0, 0, 0, 0.3f});
    paint::rounded_box(t, 2, 2, kSize - 4, kSize - 6, 20, {0.16f, 0.18f, 0.24f, 1});
    paint::rounded_box(t, 6, 6, kSize - 12, kSize - 14, 16, {0.22f, 0.25f, 0.33f, 1});
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Inserting a colour in the middle shifts the index of those after it.
const std::vector<Color>& paint_colors() {
    static const std::vector<Color> colors = {
        {0.86f, 0.1f, 0.12f, 1},  {0.05f, 0.35f, 0.85f, 1}, {0.98f, 0.72f, 0.05f, 1}, {0.1f, 0.7f, 0.3f, 1},
        {0.95f, 0.95f, 0.96f, 1}, {0.08f, 0.08f, 0.1f, 1},  {0.98f, 0.42f, 0.05f, 1}, {0.55f, 0.18f, 0.8f, 1},
        {0.0f, 0.75f, 0.8f, 1},   {0.95f, 0.35f, 0.65f, 1}, {0.6f, 0.62f, 0.66f, 1},  {0.45f, 0.05f, 0.1f, 1},
    };
    return colors;
}

// The name carries the index but not the colour, so each colour needs its own index to get a name
// of its own.
engine::TexturePtr make_paint_swatch(Color p, int index) {
    std::string name = "paint_" + std::to_string(index);
    return engine::Texture::painted(name, [=] {
        auto t = paint::canvas(name.c_str(), kSize, kSize);
        card(*t);
        // A glossy drop of paint: dark rim, body lit from the top left, a sharp highlight.
        paint::disc(*t, kC, kC + 2, 44, {0, 0, 0, 0.35f});
        paint::disc(*t, kC, kC, 44, paint::shade(p, 0.55f));
        // Ten nested discs fake a smooth gradient: the radius shrinks from 41 to about 13 while
        // the brightness climbs from 0.85 to about 1.26. Each step moves the centre about 1.4
        // pixels up and left but cuts the radius by about 3, so each disc stays inside the one
        // before. They must run from large to small or the big ones would hide the rest.
        for (int i = 0; i < 10; ++i) {
            float k = static_cast<float>(i) / 10;
            paint::disc(*t, kC - 10 * k, kC - 10 * k, 41 * (1 - k * 0.75f), paint::shade(p, 0.85f + 0.45f * k));
        }
        paint::disc(*t, kC - 14, kC - 16, 9, {1, 1, 1, 0.75f});
        paint::disc(*t, kC + 18, kC + 22, 4, {1, 1, 1, 0.35f});
        return t;
    });
}

// Paints from the outside in, over whatever the picture already holds: tyre, metal lip, dark well,
// the design's spokes, then the hub. Every length is multiplied by `scale`, so one drawing serves
// both the shop card and the wheel face. The design number wraps, as 7 gives the split spokes of
// case 1.
void draw_rim(engine::Texture& t, int design, float cx, float cy, float scale, Color metal) {
    const Color tyre{0.07f, 0.07f, 0.08f, 1}, dark{0.18f, 0.19f, 0.22f, 1};
    const float k = scale;
    paint::disc(t, cx, cy, 52 * k, tyre);
    paint::ring(t, cx, cy, 50 * k, 46 * k, {0.16f, 0.16f, 0.18f, 1});
    // The dark disc covers all but the outer 4 units of the metal, which remain as the lip; the
    // spokes then stand out against the dark.
    paint::disc(t, cx, cy, 40 * k, metal);
    paint::disc(t, cx, cy, 36 * k, dark);
    // Draws a metal bar along the ray at angle `a`, between two distances from the centre given
    // before scaling. As y grows downwards, positive angles turn clockwise.
    auto spoke = [&](float a, float width, float from, float to) {
        paint::capsule(t, cx + std::cos(a) * from * k, cy + std::sin(a) * from * k, cx + std::cos(a) * to * k,
                       cy + std::sin(a) * to * k, width * k, metal);
    };
    auto spokes = [&](int n, float width, float offset) {
        for (int i = 0; i < n; ++i)
            spoke(offset + 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n), width, 0, 34);
    };
    switch (design % kRimDesigns) {
        case 0:  // five broad spokes
            // A quarter turn back points the first spoke straight up.
            spokes(5, 5.5f, -engine::kPi / 2);
            break;
        case 1:  // six split spokes
            // Each pair straddles its angle by 0.12 radians, about 7 degrees either way. With n =
            // 1, `spokes` draws a single bar at the offset itself.
            for (int i = 0; i < 6; ++i) {
                float a = 2 * engine::kPi * static_cast<float>(i) / 6;
                spokes(1, 3, a - 0.12f);
                spokes(1, 3, a + 0.12f);
            }
            break;
        case 2:  // a mesh of crossing spokes
            spokes(12, 1.8f, 0.0f);
            paint::ring(t, cx, cy, 26 * k, 23 * k, metal);
            // Each slanted bar starts midway between two straight spokes and turns 0.5 radians on
            // its way out, so it crosses the next one: the first goes from 15 to about 44 degrees,
            // over the spoke at 30.
            for (int i = 0; i < 12; ++i) {
                float a = 2 * engine::kPi * (static_cast<float>(i) + 0.5f) / 12;
                paint::capsule(t, cx + std::cos(a) * 14 * k, cy + std::sin(a) * 14 * k,
                               cx + std::cos(a + 0.5f) * 34 * k, cy + std::sin(a + 0.5f) * 34 * k, 1.6f * k, metal);
            }
            break;
        case 3:  // ten thin spokes
            spokes(10, 2.4f, 0.0f);
            break;
        case 4:  // a solid dish with eight holes
            // The dish covers the dark well entirely, so the holes are painted back on in the same
            // dark colour. They span 22 to 32 units from the centre, inside the dish's 36.
            paint::disc(t, cx, cy, 36 * k, paint::shade(metal, 0.9f));
            for (int i = 0; i < 8; ++i) {
                float a = 2 * engine::kPi * static_cast<float>(i) / 8;
                paint::disc(t, cx + std::cos(a) * 27 * k, cy + std::sin(a) * 27 * k, 5 * k, dark);
            }
            break;
        default:  // three curved turbine blades
            for (int i = 0; i < 3; ++i) {
                float a = 2 * engine::kPi * static_cast<float>(i) / 3;
                // A blade is a chain of eight short bars, each turned a little further and set
                // further out. Dividing by 7 makes the last f exactly 1: the bend ends at 0.7
                // radians, the width at 3.5 and the tip at 36.
                for (int j = 0; j < 8; ++j) {
                    float f = static_cast<float>(j) / 7;
                    spoke(a + 0.7f * f, 6.5f - 3 * f, 8 + 24 * f, 12 + 24 * f);
                }
            }
            break;
    }
    // The hub comes after the spokes to hide where they meet in the centre.
    paint::disc(t, cx, cy, 11 * k, paint::shade(metal, 1.15f));
    for (int i = 0; i < 5; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / 5;
        paint::disc(t, cx + std::cos(a) * 6 * k, cy + std::sin(a) * 6 * k, 1.8f * k, dark);
    }
}

engine::TexturePtr make_rim_swatch(int design, Color metal) {
    std::string name = "rim_" + std::to_string(design);
    return engine::Texture::painted(name, [=] {
        auto t = paint::canvas(name.c_str(), kSize, kSize);
        card(*t);
        draw_rim(*t, design, kC, kC, 1, metal);
        paint::disc(*t, kC - 18, kC - 22, 7, {1, 1, 1, 0.18f});
        return t;
    });
}

// At this scale, about 1.58, the metal's 40 units become 63 pixels, just short of the picture's
// half width of 64. The tyre would reach 82, so most of it falls outside the picture. No card is
// painted, since this goes on a wheel.
engine::TexturePtr make_rim_face(int design, Color metal) {
    std::string name = "rim_face_" + std::to_string(design);
    return engine::Texture::painted(name, [=] {
        auto t = paint::canvas(name.c_str(), kSize, kSize);
        // The rim fills the picture out to the edge of the metal; the tyre ring is the tyre's own.
        draw_rim(*t, design, kC, kC, kC / 40.5f, metal);
        return t;
    });
}

// Case numbers must stay in step with make_sticker_decal, so that the shop shows the design the
// car will wear.
engine::TexturePtr make_sticker_swatch(int design) {
    std::string name = "sticker_" + std::to_string(design);
    return engine::Texture::painted(name, [=] {
        auto t = paint::canvas(name.c_str(), kSize, kSize);
        card(*t);
        switch (design % kStickerDesigns) {
            case 0:  // flames licking up from the bottom
                for (int i = 0; i < 5; ++i) {
                    float x = 24 + 20 * static_cast<float>(i);
                    // Heights vary around 52 by up to 16; the first flame has sine 0, so its tip
                    // is at 110 - 52 = 58.
                    float h = 52 + 16 * std::sin(static_cast<float>(i) * 1.7f);
                    paint::polygon(*t,
                                   {{x - 12, 110},
                                    {x + 12, 110},
                                    {x + 4, 110 - h * 0.5f},
                                    {x + 8, 110 - h},
                                    {x - 6, 110 - h * 0.55f}},
                                   {0.95f, 0.3f, 0.05f, 1});
                    paint::polygon(*t,
                                   {{x - 6, 110},
                                    {x + 6, 110},
                                    {x + 2, 110 - h * 0.35f},
                                    {x + 3, 110 - h * 0.6f},
                                    {x - 3, 110 - h * 0.3f}},
                                   {1.0f, 0.82f, 0.2f, 1});
                }
                break;
            case 1:  // twin racing stripes
                paint::rounded_box(*t, 34, 12, 22, 104, 3, {0.95f, 0.95f, 0.97f, 1});
                paint::rounded_box(*t, 72, 12, 22, 104, 3, {0.95f, 0.95f, 0.97f, 1});
                // Each blue stripe is 6 pixels in from its white one on both sides, leaving white
                // edges.
                paint::rounded_box(*t, 40, 12, 10, 104, 2, {0.05f, 0.3f, 0.85f, 1});
                paint::rounded_box(*t, 78, 12, 10, 104, 2, {0.05f, 0.3f, 0.85f, 1});
                break;
            case 2:  // a star badge
                paint::disc(*t, kC, kC, 46, {0.95f, 0.95f, 0.97f, 1});
                paint::disc(*t, kC, kC, 41, {0.82f, 0.08f, 0.12f, 1});
                paint::star(*t, kC, kC + 2, 34, 14, 5, {1.0f, 0.85f, 0.15f, 1});
                break;
            case 3:  // lightning
                paint::polygon(*t, {{72, 10}, {34, 70}, {60, 70}, {48, 118}, {96, 52}, {68, 52}, {84, 10}},
                               {0.1f, 0.1f, 0.12f, 1});
                paint::polygon(*t, {{74, 16}, {42, 66}, {66, 66}, {56, 106}, {90, 56}, {62, 56}, {80, 16}},
                               {1.0f, 0.88f, 0.1f, 1});
                break;
            case 4:  // chequered flag
                // Six squares of 15 make 90 pixels, from 19 to 109, centred on the card.
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 6; ++x) {
                        Color c = (x + y) % 2 ? Color{0.08f, 0.08f, 0.1f, 1} : Color{0.96f, 0.96f, 0.98f, 1};
                        paint::rounded_box(*t, 19 + 15 * static_cast<float>(x), 19 + 15 * static_cast<float>(y), 15, 15,
                                           0, c);
                    }
                break;
            default:  // a racing roundel with the number 7
                paint::disc(*t, kC, kC, 46, {0.08f, 0.08f, 0.1f, 1});
                paint::disc(*t, kC, kC, 41, {0.96f, 0.96f, 0.98f, 1});
                paint::polygon(*t, {{40, 34}, {90, 34}, {90, 46}, {64, 98}, {50, 98}, {74, 46}, {40, 46}},
                               {0.08f, 0.08f, 0.1f, 1});
                break;
        }
        return t;
    });
}

}  // namespace content

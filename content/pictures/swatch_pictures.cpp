// Paint drops, rims and stickers.
#include "content/pictures/swatch_pictures.hpp"

#include <cmath>
#include <string>

#include "content/pictures/painter.hpp"

namespace content {

namespace {

using engine::Color;
constexpr int kSize = 128;
constexpr float kC = kSize / 2.0f;

// A card behind every swatch so they read as shop items.
void card(engine::Texture& t) {
    paint::rounded_box(t, 2, 4, kSize - 4, kSize - 4, 20, {0, 0, 0, 0.3f});
    paint::rounded_box(t, 2, 2, kSize - 4, kSize - 6, 20, {0.16f, 0.18f, 0.24f, 1});
    paint::rounded_box(t, 6, 6, kSize - 12, kSize - 14, 16, {0.22f, 0.25f, 0.33f, 1});
}

}  // namespace

const std::vector<Color>& paint_colors() {
    static const std::vector<Color> colors = {
        {0.86f, 0.1f, 0.12f, 1},  {0.05f, 0.35f, 0.85f, 1}, {0.98f, 0.72f, 0.05f, 1}, {0.1f, 0.7f, 0.3f, 1},
        {0.95f, 0.95f, 0.96f, 1}, {0.08f, 0.08f, 0.1f, 1},  {0.98f, 0.42f, 0.05f, 1}, {0.55f, 0.18f, 0.8f, 1},
        {0.0f, 0.75f, 0.8f, 1},   {0.95f, 0.35f, 0.65f, 1}, {0.6f, 0.62f, 0.66f, 1},  {0.45f, 0.05f, 0.1f, 1},
    };
    return colors;
}

engine::TexturePtr make_paint_swatch(Color p, int index) {
    std::string name = "paint_" + std::to_string(index);
    auto t = paint::canvas(name.c_str(), kSize, kSize);
    card(*t);
    // A glossy drop of paint: dark rim, body lit from the top left, a sharp highlight.
    paint::disc(*t, kC, kC + 2, 44, {0, 0, 0, 0.35f});
    paint::disc(*t, kC, kC, 44, paint::shade(p, 0.55f));
    for (int i = 0; i < 10; ++i) {
        float k = static_cast<float>(i) / 10;
        paint::disc(*t, kC - 10 * k, kC - 10 * k, 41 * (1 - k * 0.75f), paint::shade(p, 0.85f + 0.45f * k));
    }
    paint::disc(*t, kC - 14, kC - 16, 9, {1, 1, 1, 0.75f});
    paint::disc(*t, kC + 18, kC + 22, 4, {1, 1, 1, 0.35f});
    return t;
}

engine::TexturePtr make_rim_swatch(int design) {
    std::string name = "rim_" + std::to_string(design);
    auto t = paint::canvas(name.c_str(), kSize, kSize);
    card(*t);
    const Color tyre{0.07f, 0.07f, 0.08f, 1}, metal{0.78f, 0.8f, 0.84f, 1}, dark{0.25f, 0.27f, 0.3f, 1};
    paint::disc(*t, kC, kC, 52, tyre);
    paint::ring(*t, kC, kC, 50, 46, {0.16f, 0.16f, 0.18f, 1});
    paint::disc(*t, kC, kC, 40, metal);
    paint::disc(*t, kC, kC, 36, dark);
    auto spokes = [&](int n, float width, float offset) {
        for (int i = 0; i < n; ++i) {
            float a = offset + 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
            paint::capsule(*t, kC, kC, kC + std::cos(a) * 34, kC + std::sin(a) * 34, width, metal);
        }
    };
    switch (design % kRimDesigns) {
        case 0:
            spokes(5, 5.5f, -engine::kPi / 2);
            break;
        case 1:
            for (int i = 0; i < 6; ++i) {
                float a = 2 * engine::kPi * static_cast<float>(i) / 6;
                spokes(1, 3, a - 0.12f);
                spokes(1, 3, a + 0.12f);
            }
            break;
        case 2:
            spokes(12, 1.8f, 0.0f);
            paint::ring(*t, kC, kC, 26, 23, metal);
            for (int i = 0; i < 12; ++i) {
                float a = 2 * engine::kPi * (static_cast<float>(i) + 0.5f) / 12;
                paint::capsule(*t, kC + std::cos(a) * 14, kC + std::sin(a) * 14, kC + std::cos(a + 0.5f) * 34,
                               kC + std::sin(a + 0.5f) * 34, 1.6f, metal);
            }
            break;
        case 3:
            spokes(10, 2.4f, 0.0f);
            break;
        default:
            paint::disc(*t, kC, kC, 36, paint::shade(metal, 0.9f));
            for (int i = 0; i < 8; ++i) {
                float a = 2 * engine::kPi * static_cast<float>(i) / 8;
                paint::disc(*t, kC + std::cos(a) * 27, kC + std::sin(a) * 27, 5, dark);
            }
            break;
    }
    paint::disc(*t, kC, kC, 11, paint::shade(metal, 1.15f));
    for (int i = 0; i < 5; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / 5;
        paint::disc(*t, kC + std::cos(a) * 6, kC + std::sin(a) * 6, 1.8f, dark);
    }
    paint::disc(*t, kC - 18, kC - 22, 7, {1, 1, 1, 0.18f});
    return t;
}

engine::TexturePtr make_sticker_swatch(int design) {
    std::string name = "sticker_" + std::to_string(design);
    auto t = paint::canvas(name.c_str(), kSize, kSize);
    card(*t);
    switch (design % kStickerDesigns) {
        case 0:  // flames licking up from the bottom
            for (int i = 0; i < 5; ++i) {
                float x = 24 + 20 * static_cast<float>(i);
                float h = 52 + 16 * std::sin(static_cast<float>(i) * 1.7f);
                paint::polygon(
                    *t,
                    {{x - 12, 110}, {x + 12, 110}, {x + 4, 110 - h * 0.5f}, {x + 8, 110 - h}, {x - 6, 110 - h * 0.55f}},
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
        default:  // chequered flag
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x) {
                    Color c = (x + y) % 2 ? Color{0.08f, 0.08f, 0.1f, 1} : Color{0.96f, 0.96f, 0.98f, 1};
                    paint::rounded_box(*t, 19 + 15 * static_cast<float>(x), 19 + 15 * static_cast<float>(y), 15, 15, 0,
                                       c);
                }
            break;
    }
    return t;
}

}  // namespace content

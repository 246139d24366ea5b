// Flames, stripes, a star, lightning, chequers and a roundel laid out along a flank.
#include "content/pictures/sticker_decals.hpp"

#include <cmath>
#include <string>

#include "content/pictures/painter.hpp"
#include "content/pictures/swatch_pictures.hpp"

namespace content {

namespace {

using engine::Color;
// Every coordinate in the designs below is an absolute pixel on this 512 by 128 canvas, with x
// running from the car's front to its back and y growing downwards. Changing the size means
// redrawing the shapes that don't use kW.
constexpr int kW = 512, kH = 128;
constexpr Color kWhite{0.96f, 0.96f, 0.98f, 1}, kBlack{0.08f, 0.08f, 0.1f, 1};

// Later shapes cover earlier ones, so the red disc of radius 35 leaves a 5-pixel white rim.
void star_badge(engine::Texture& t, float cx, float cy) {
    paint::disc(t, cx, cy, 40, kWhite);
    paint::disc(t, cx, cy, 35, {0.82f, 0.08f, 0.12f, 1});
    paint::star(t, cx, cy + 2, 30, 12, 5, {1.0f, 0.85f, 0.15f, 1});
}

}  // namespace

// The design number wraps, so 8 paints the star of case 2, while the name keeps the number as
// given. The lambda copies both name and design, so painting doesn't depend on this call's locals.
engine::TexturePtr make_sticker_decal(int design) {
    std::string name = "sticker_decal_" + std::to_string(design);
    return engine::Texture::painted(name, [=] {
        auto p = paint::canvas(name.c_str(), kW, kH);
        engine::Texture& t = *p;
        switch (design % kStickerDesigns) {
            case 0:  // flames from the front wheel, licking back along the flank
                // Rows start at y = 18 and step by 14, but each flame is 18 tall at its root, so
                // neighbours overlap by 4 and the front edge is solid. The sine varies the length
                // between 100 and 240.
                for (int i = 0; i < 7; ++i) {
                    const float y = 18 + 14 * static_cast<float>(i);
                    const float len = 170 + 70 * std::sin(static_cast<float>(i) * 1.9f + 0.4f);
                    paint::polygon(t, {{0, y - 9}, {len * 0.55f, y - 6}, {len, y + 2}, {len * 0.5f, y + 9}, {0, y + 9}},
                                   {0.95f, 0.3f, 0.05f, 1});
                    // The yellow core ends at y + 5 on the front edge, just where the next flame's
                    // orange begins (y + 14 - 9), so the next pass doesn't paint over it.
                    paint::polygon(
                        t, {{0, y - 4}, {len * 0.4f, y - 2}, {len * 0.7f, y + 2}, {len * 0.3f, y + 5}, {0, y + 5}},
                        {1.0f, 0.82f, 0.2f, 1});
                }
                break;
            case 1:  // twin racing stripes the whole length
                // The stripes fill rows 40 to 54, 58 to 64 and 68 to 82, leaving 4 pixels of car
                // paint between them.
                paint::rounded_box(t, 0, 40, kW, 14, 0, kWhite);
                paint::rounded_box(t, 0, 58, kW, 6, 0, {0.05f, 0.3f, 0.85f, 1});
                paint::rounded_box(t, 0, 68, kW, 14, 0, kWhite);
                break;
            case 2:  // a star badge on the door and a pinstripe
                paint::rounded_box(t, 0, 104, kW, 4, 2, kWhite);
                star_badge(t, 230, 62);
                break;
            case 3:  // a lightning bolt down the side
                // Black goes down first; the slightly smaller yellow bolt on top leaves it as an
                // outline.
                paint::polygon(t,
                               {{20, 40},
                                {200, 52},
                                {190, 70},
                                {360, 60},
                                {350, 80},
                                {500, 90},
                                {330, 92},
                                {338, 74},
                                {170, 84},
                                {180, 66},
                                {20, 56}},
                               kBlack);
                paint::polygon(t,
                               {{30, 45},
                                {205, 56},
                                {196, 72},
                                {364, 64},
                                {356, 82},
                                {470, 88},
                                {336, 88},
                                {344, 70},
                                {176, 80},
                                {186, 62},
                                {30, 52}},
                               {1.0f, 0.88f, 0.1f, 1});
                break;
            case 4:  // a chequered band over the back half
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 14; ++x) {
                        // Opacity falls with each column, from 1 at x = 0 to about 0.28 at x = 13,
                        // so the band fades out towards the tail.
                        const Color c = (x + y) % 2 ? kBlack : kWhite;
                        paint::rounded_box(t, 250 + 18 * static_cast<float>(x), 30 + 18 * static_cast<float>(y), 18, 18,
                                           0, {c.r, c.g, c.b, 1 - static_cast<float>(x) / 18});
                    }
                break;
            default:  // a racing roundel with the number 7 on the door
                paint::disc(t, 230, 62, 46, kBlack);
                paint::disc(t, 230, 62, 41, kWhite);
                paint::polygon(t, {{206, 30}, {256, 30}, {256, 42}, {230, 94}, {216, 94}, {240, 42}, {206, 42}},
                               kBlack);
                paint::rounded_box(t, 300, 56, 200, 10, 5, kBlack);
                break;
        }
        return p;
    });
}

}  // namespace content

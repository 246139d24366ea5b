#pragma once
// Shop swatches of the garage: car paints, rim designs and stickers.

#include <vector>

#include "platform/engine/render/texture.hpp"

namespace content {

// The paint colours the shop offers, in shop order.
const std::vector<engine::Color>& paint_colors();
engine::TexturePtr make_paint_swatch(engine::Color paint, int index);
inline constexpr engine::Color kRimSilver{0.78f, 0.8f, 0.84f, 1};
// Rim designs 0 to 5: five spokes, six split spokes, mesh, ten thin spokes, a solid dish, three
// turbine blades; in the shop's card, and as the face a car's wheel wears.
engine::TexturePtr make_rim_swatch(int design, engine::Color metal = kRimSilver);
engine::TexturePtr make_rim_face(int design, engine::Color metal);
// Draws rim `design` at (cx, cy); at scale 1 its metal reaches 40 pixels out, its tyre 52.
void draw_rim(engine::Texture& t, int design, float cx, float cy, float scale, engine::Color metal);
// Sticker designs 0 to 5: flames, racing stripes, star, lightning, chequers, a number roundel.
engine::TexturePtr make_sticker_swatch(int design);

inline constexpr int kRimDesigns = 6;
inline constexpr int kStickerDesigns = 6;

}  // namespace content

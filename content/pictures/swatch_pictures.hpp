#pragma once
// Shop swatches of the garage: car paints, rim designs and stickers.

#include <vector>

#include "platform/engine/render/texture.hpp"

namespace content {

// The paint colours the shop offers, in shop order.
const std::vector<engine::Color>& paint_colors();
engine::TexturePtr make_paint_swatch(engine::Color paint, int index);
// Rim designs 0 to 4: five spokes, six split spokes, mesh, ten thin spokes, a solid dish.
engine::TexturePtr make_rim_swatch(int design);
// Sticker designs 0 to 4: flames, racing stripes, star, lightning, chequers.
engine::TexturePtr make_sticker_swatch(int design);

inline constexpr int kRimDesigns = 5;
inline constexpr int kStickerDesigns = 5;

}  // namespace content

#pragma once
// The sticker designs as a car wears them: a band along each flank, the front of the car at the
// picture's left, transparent where the paint shows through.

#include "platform/engine/render/texture.hpp"

namespace content {

// Design 0 to 5, as make_sticker_swatch draws them for the shop.
engine::TexturePtr make_sticker_decal(int design);

}  // namespace content

#pragma once
// The two skies, as pictures wrapped around the horizon (left edge meets the right edge; the
// top row is straight up, the bottom row straight down).

#include "platform/engine/render/texture.hpp"

namespace content {

engine::TexturePtr make_day_sky();
engine::TexturePtr make_dusk_sky();

}  // namespace content

#pragma once
// The two skies, as pictures wrapped around the horizon (left edge meets the right edge; the
// top row is straight up, the bottom row straight down).

#include "platform/engine/render/texture.hpp"

namespace content {

engine::TexturePtr make_day_sky();
engine::TexturePtr make_dusk_sky();

// Both skies, painted once (side by side) on first use, from any thread: the courses need them
// without the rest of the interface's pictures.
struct Skies {
    engine::TexturePtr day, dusk;
};
const Skies& skies();

}  // namespace content

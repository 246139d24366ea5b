#pragma once
// Pictures of the loading screen: six frames of a road sign sequence, the bar and the car.

#include <vector>

#include "platform/engine/render/texture.hpp"

namespace content {

struct LoadingPictures {
    std::vector<engine::TexturePtr> frames;  // frame 0 is shown first, then 1 to 5
    engine::TexturePtr bar_back, bar_fill, car;
};

// Pure computation; runs on the background loader.
LoadingPictures make_loading_pictures();

}  // namespace content

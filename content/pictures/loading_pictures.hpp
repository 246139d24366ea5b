#pragma once
// Pictures of the loading screen: six frames of a road sign sequence, the bar and the car.

#include <vector>

#include "platform/engine/render/texture.hpp"

namespace content {

struct LoadingPictures {
    // 16:9; frame 0 is shown first, then 1 to 5. The road runs along the bottom 72 of the 288 rows.
    std::vector<engine::TexturePtr> frames;
    engine::TexturePtr bar_back, bar_fill, car;
    // The colours of the frames' top and of the road, which fill a taller window above and below.
    engine::Color sky_top, road;
};

// Pure computation; runs on the background loader.
LoadingPictures make_loading_pictures();

}  // namespace content

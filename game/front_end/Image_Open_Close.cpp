// The once-a-second fade of a picture or a label.
#include "game/front_end/Image_Open_Close.hpp"

#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

// Turns game time into a triangle wave and writes it as the alpha of the element's own picture or
// label, keeping no state between frames.
float Image_Open_Close::alpha_at(double seconds) {
    // At 0.5 s this gives 0.5, at 1 s it peaks at 1, and at 1.5 s it is back to 0.5.
    return static_cast<float>(1.0 - std::abs(std::fmod(seconds, 2.0) - 1.0));
}

void Image_Open_Close::update() {
    float a = alpha_at(time().time());
    // The picture wins when both flags are set.
    if (RAW_IMG) {
        if (auto* raw = object().get_component<engine::RawImage>()) raw->set_color({1, 1, 1, a});
    } else if (TXT) {
        if (auto* text = object().get_component<engine::Text>()) text->set_color({1, 0, 0, a});
    }
}

}  // namespace game

// The spinning interface element.
#include "game/front_end/Rotate_Image.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

void Rotate_Image::update() {
    // Scales the 60 fps step to the real time passed: a frame of 1/30 s turns 4 degrees.
    const float step = tween::step_over(kStep, time().unscaled_delta_time());
    // Left is tested first and wins when both are set, which matters because Right starts as true.
    if (Left)
        object().transform().rotate({0, 0, step});
    else if (Right)
        object().transform().rotate({0, 0, -step});
}

}  // namespace game

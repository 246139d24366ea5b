// The spinning interface element.
#include "game/front_end/Rotate_Image.hpp"

#include "platform/engine/core/object.hpp"

namespace game {

void Rotate_Image::update() {
    if (Left)
        object().transform().rotate({0, 0, 2});
    else if (Right)
        object().transform().rotate({0, 0, -2});
}

}  // namespace game

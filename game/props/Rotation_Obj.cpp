// Turns about the local up axis each frame.
#include "game/props/Rotation_Obj.hpp"

#include "platform/engine/core/object.hpp"

namespace game {

void Rotation_Obj::update() {
    object().transform().turn(step_.of({0, value, 0}));
}

}  // namespace game

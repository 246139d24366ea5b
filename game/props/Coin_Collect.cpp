// Places the diamond template and spins the marker.
#include "game/props/Coin_Collect.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/scene/template_registry.hpp"

namespace game {

// Places a diamond with no parent, so it does not turn with the marker that update spins.
void Coin_Collect::start() {
    if (engine::Object* diamond = world().templates().instantiate("Diamond")) {
        diamond->set_parent(nullptr);
        diamond->transform().set_position(object().transform().position());
        diamond->transform().set_rotation(object().transform().rotation());
    }
}

void Coin_Collect::update() {
    // Not scaled by frame time: with Value 1, 60 frames turn 60 degrees however long they take.
    object().transform().turn(step_.of({Rotate ? Value : -Value, 0, 0}));
}

}  // namespace game

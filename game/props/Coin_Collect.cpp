// Places the diamond template and spins the marker.
#include "game/props/Coin_Collect.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

// Puts a diamond at the marker's position and rotation, detached from any parent, and keeps a
// reference to it. Each update checks that reference before spinning the marker, so the marker's
// life follows the diamond's.
void Coin_Collect::start() {
    if (engine::Object* diamond = world().templates().instantiate("Diamond")) {
        diamond->set_parent(nullptr);
        diamond->transform().set_position(object().transform().position());
        diamond->transform().set_rotation(object().transform().rotation());
        diamond_ = diamond;
    }
}

void Coin_Collect::update() {
    // The return skips the turn in the frame that asks for the marker's removal.
    if (diamond_.expired()) {
        world().destroy(object());
        return;
    }
    const float step = tween::step_over(Value, time().delta_time());
    object().transform().turn(step_.of({Rotate ? step : -step, 0, 0}));
}

}  // namespace game

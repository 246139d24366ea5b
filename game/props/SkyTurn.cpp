// Adding the frame's turn to the sky material's "_Rotation".
#include "game/props/SkyTurn.hpp"

#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace game {

void SkyTurn::update() {
    auto& sky = world().render_settings().skybox;
    if (sky) sky->set_float("_Rotation", sky->get_float("_Rotation") + kDegreesPerSecond * time().delta_time());
}

}  // namespace game

// Writes the sky material's "_Rotation" from game time.
#include "game/props/Sky_Rotation.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace game {

void Sky_Rotation::update() {
    if (const auto& sky = world().render_settings().skybox)
        sky->set_float("_Rotation", static_cast<float>(kDegreesPerSecond * time().time()));
}

}  // namespace game

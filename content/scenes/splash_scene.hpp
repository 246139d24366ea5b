#pragma once
// The menu scene "Splash": the long-lived sound object and, for now, a title card.

#include "platform/engine/scene/scene_manager.hpp"

namespace content {

engine::SceneDefinition splash_scene();

}  // namespace content

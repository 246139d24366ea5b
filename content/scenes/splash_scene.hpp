#pragma once
// The menu scene "Splash": the long-lived sound object, the menu, and the ad and free-coin objects.

#include "platform/engine/scene/scene_manager.hpp"

namespace content {

engine::SceneDefinition splash_scene();

}  // namespace content

#pragma once
// The loading screen scene "Loading".

#include "platform/engine/scene/scene_manager.hpp"

namespace content {

engine::SceneDefinition loading_scene();

}  // namespace content

#pragma once
// The level scene "PlayArea_Final".

#include "platform/engine/scene/scene_manager.hpp"

namespace content {

engine::SceneDefinition play_area_scene();

}  // namespace content

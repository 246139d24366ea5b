#pragma once
// The level scene "PlayArea_Final": for now the practice ground with the level title and a home button.

#include "platform/engine/scene/scene_manager.hpp"

namespace content {

engine::SceneDefinition play_area_scene();

}  // namespace content

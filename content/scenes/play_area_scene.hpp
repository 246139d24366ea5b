#pragma once
// The level scene "PlayArea_Final": the ten courses with the current one shown, the level title and a
// home button.

#include "platform/engine/scene/scene_manager.hpp"

namespace content {

engine::SceneDefinition play_area_scene();

}  // namespace content

#pragma once
// The courses of the level scene: all ten are prepared on the loader thread and built on the main
// thread as the level chooser's `Lvl_Track`, every one inactive until the chooser shows the current
// level's. The chosen car waits at that course's "CAR_RESET_POS" with the camera and the driving
// buttons. A course that cannot be read shows its message in the level, with the home button.

#include <memory>

#include "platform/engine/scene/scene_manager.hpp"

namespace content {

std::shared_ptr<engine::SceneAssets> prepare_courses(engine::LoadProgress& progress);
void build_courses(engine::World& world, engine::SceneAssets* prepared);

}  // namespace content

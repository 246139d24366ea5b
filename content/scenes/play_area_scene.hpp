#pragma once
// The level scene "PlayArea_Final": the ten courses with the current one shown and its three start
// points, the car templates "Car_1" and "Car_2", the level controller that spawns the selected car
// and hands it to the camera "Main Camera", the level clock, the drift counter, and the level's
// screens with the touch panel and the desktop keys.

#include "platform/engine/scene/scene_manager.hpp"

namespace content {

engine::SceneDefinition play_area_scene();

}  // namespace content

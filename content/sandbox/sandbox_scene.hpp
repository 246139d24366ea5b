#pragma once
// "Sandbox": a place to drive the car: flat ground, a ramp, loose boxes and a light pole, with
// the touch driving buttons (pressed by the desktop keys too) and the following camera.

#include "platform/engine/scene/scene_manager.hpp"

namespace content {

engine::SceneDefinition sandbox_scene();

}  // namespace content

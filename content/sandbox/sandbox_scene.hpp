#pragma once
// "Sandbox": a place to drive the car: flat ground, a ramp, loose boxes and a light pole, with
// the touch driving buttons (pressed by the desktop keys too) and the following camera.

#include "platform/engine/scene/scene_manager.hpp"

namespace engine {
class World;
}

namespace content {

engine::SceneDefinition sandbox_scene();

// The ground, ramp, crates, pole, car, camera and driving buttons of the sandbox, for any scene
// that wants a place to drive.
void build_practice_ground(engine::World& world);

}  // namespace content

#pragma once
// "Benchmark": a test scene for the renderer's frame time: 300 lit boxes casting shadows under
// the sun, a sky, fog, smoke, and a game-like interface over it.

#include "platform/engine/scene/scene_manager.hpp"

namespace content {

engine::SceneDefinition benchmark_scene();

}  // namespace content

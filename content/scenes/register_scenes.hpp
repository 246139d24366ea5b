#pragma once
// Registers the game's scenes ("Splash", "Loading", "PlayArea_Final") with a world.

namespace engine {
class World;
}

namespace content {

void register_scenes(engine::World& world);

}  // namespace content

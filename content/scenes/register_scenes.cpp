// The game's scenes by name, and the menu as the place a failed load falls back to.
#include "content/scenes/register_scenes.hpp"

#include "content/sandbox/sandbox_scene.hpp"
#include "content/scenes/benchmark_scene.hpp"
#include "content/scenes/loading_scene.hpp"
#include "content/scenes/play_area_scene.hpp"
#include "content/scenes/splash_scene.hpp"
#include "game/saved_state/scene_names.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/scene/scene_manager.hpp"

namespace content {

void register_scenes(engine::World& world) {
    namespace scenes = game::scenes;
    world.scenes().register_scene(std::string(scenes::Splash), splash_scene());
    world.scenes().register_scene(std::string(scenes::Loading), loading_scene());
    world.scenes().register_scene(std::string(scenes::PlayArea_Final), play_area_scene());
    world.scenes().register_scene(std::string(scenes::Benchmark), benchmark_scene());
    world.scenes().register_scene(std::string(scenes::Sandbox), sandbox_scene());
    // A scene that fails to load leaves the player on the main menu.
    world.scenes().set_fallback_scene(std::string(scenes::kFallback));
}

}  // namespace content

#pragma once
// Builds the object "SOUND": the sound manager and one source per sound.

namespace engine {
class World;
class Object;
}  // namespace engine

namespace content {

engine::Object& build_sound_object(engine::World& world);

}  // namespace content

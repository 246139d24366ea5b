#pragma once
// The object template "Diamond" that coin markers place when a level starts.

namespace engine {
class World;
class Object;
}  // namespace engine

namespace content {

// Builds one diamond pickup at the origin (register it with the world's templates).
engine::Object& build_diamond_template(engine::World& world);

}  // namespace content

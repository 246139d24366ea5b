#pragma once
// Screens that can show the ad banner keep its strip at the bottom free: their canvas is always
// 1280 units wide, and what they show sits in an area that ends above the banner at any window
// shape, wide, 4:3 or tall.

namespace engine {
class World;
class Object;
}  // namespace engine

namespace content {

// Makes `root` a canvas 1280 units wide; a taller window gets a taller canvas.
void make_wide_canvas(engine::Object& root);

// A child of `parent` (a full-screen panel on a wide canvas) that fills it from the top down to
// just above the banner's strip; it draws nothing and takes no touches.
engine::Object& above_banner(engine::World& world, engine::Object& parent, const char* name = "Above_Banner");

}  // namespace content

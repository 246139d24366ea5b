#pragma once
// The settings' desktop page, the about screen and the reset confirmation: the names their part of
// the menu's screen file calls, and the about screen's list of notices.

namespace engine {
class Object;
class World;
}  // namespace engine
namespace game {
class DesktopPages;
}

namespace content {

class ScreenBindings;

// The pages' handlers, panels, on/off switches and texts, by the names menu.toml gives them.
void bind_desktop_pages(ScreenBindings& bind, game::DesktopPages& pages);
// One line per library, two to a row, under the about screen's "Made with:".
void add_about_notices(engine::World& world, engine::Object& about_frame);

}  // namespace content

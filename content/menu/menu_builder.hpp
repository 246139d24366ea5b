#pragma once
// Builds the main menu's interface: panels, dialogs, level buttons and settings, bound to the
// menu controller on "Main Camera".

namespace engine {
class World;
}

namespace game {
class Splash;
}

namespace content {

struct MenuArt;

game::Splash& build_menu(engine::World& world, const MenuArt& art);

}  // namespace content

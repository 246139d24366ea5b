#pragma once
// Fills the menu's car and partner panels: the garage controller on its own always-active object
// "Garage" (so its first-run block is written at the first launch, whatever panel is open), the
// showroom behind the panels, and every garage widget bound to its handlers, clear of the banner.

namespace engine {
class World;
}
namespace game {
class CAR_UPGRADE;
class Splash;
}  // namespace game

namespace content {

struct MenuArt;

// Builds the garage from garage.toml on the menu's car choice, partner and buy panels.
game::CAR_UPGRADE& build_garage(engine::World& world, game::Splash& menu, const MenuArt& art);

}  // namespace content

#pragma once
// Fills the menu's car and partner panels: the garage controller on its own always-active object
// "Garage" (so its first-run block is written at the first launch, whatever panel is open), the
// showroom behind the panels, and every garage widget bound to its handlers, clear of the banner.

namespace game {
class CAR_UPGRADE;
}

namespace content {

class MenuBuilder;

game::CAR_UPGRADE& build_garage(MenuBuilder& b);

}  // namespace content

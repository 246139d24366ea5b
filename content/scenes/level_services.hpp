#pragma once
// The services a level needs that the menu scene makes: a level opened straight from the command
// line (--level, --autopilot) or by a direct scene load gets the same sound manager (music, horn,
// clicks, on the surviving object "SOUND") and ad controller (a continue waits for a paid video)
// as one opened from the menu. The menu's first-run values (volumes, coins) are written if they
// never were, keeping the level asked for.

namespace engine {
class World;
}

namespace content {

// Builds whichever of the two is missing; a level reached through the menu keeps the menu's.
void ensure_level_services(engine::World& world);

}  // namespace content

#pragma once
// The autopilot's side in the content: what it is told of a course (read from the course's own
// road and route), and putting the game's autopilot driver into a world with the game's courses
// to drive.

#include <string>

#include "content/courses/course.hpp"
#include "game/autopilot/autopilot_driver.hpp"
#include "game/autopilot/autopilot_plan.hpp"

namespace engine {
class World;
}

namespace content {

// The plan of a course: its road laid out end to end, the kind of each piece (bends, ramps, gaps,
// planks and bridges), its surface at every station, its route and where a drive starts.
game::AutopilotPlan autopilot_plan(const Course& course);

// Puts the driver into the world, kept across scene loads, driving the courses in the game's data
// folder; `mode` "keys" puts it on the keys, "pad" on a game controller.
game::AutopilotDriver& install_autopilot(engine::World& world, const std::string& mode = "");

}  // namespace content

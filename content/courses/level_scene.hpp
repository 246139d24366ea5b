#pragma once
// The courses of the level scene: all ten are prepared on the loader thread and built on the main
// thread as the level chooser's `Lvl_Track`, every one inactive but the current level's, which
// stands with its three start points. The car is the level controller's to place. A course that
// cannot be read shows its message in the level.

#include <memory>

#include "content/courses/course.hpp"
#include "game/level/Level_Table.hpp"
#include "platform/engine/scene/scene_manager.hpp"

namespace content {

std::shared_ptr<engine::SceneAssets> prepare_courses(engine::LoadProgress& progress);
void build_courses(engine::World& world, engine::SceneAssets* prepared);
// The level table's row that a course's [play] table gives (the world's Level_Table holds one per
// course the level scene builds); an empty row when the course gives none.
game::Level_Row level_row(const CoursePlay& play);

}  // namespace content

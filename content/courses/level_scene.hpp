#pragma once
// The courses of the level scene: the level chooser's `Lvl_Track`, in which only the current
// level's course is built (and stands with its three start points); a level plays in a scene of
// its own, so the other entries stay empty. The loader thread readies the libraries; the current
// course is read and built on the main thread, where the level is known. The car is the level
// controller's to place. A course that cannot be read shows its message in the level.

#include <memory>

#include "content/courses/course.hpp"
#include "game/level/Level_Table.hpp"
#include "platform/engine/scene/scene_manager.hpp"

namespace content {

// Every course, read and prepared: built from these, all ten stand (inactive but the current).
std::shared_ptr<engine::SceneAssets> prepare_courses(engine::LoadProgress& progress);
// The prefab and course libraries and the course of `level` (1 to 10; none for another number):
// only the level being played is built, and one not prepared here is prepared as the scene is built.
std::shared_ptr<engine::SceneAssets> prepare_course_libraries(engine::LoadProgress& progress, int level);
void build_courses(engine::World& world, engine::SceneAssets* prepared);
// The level table's row that a course's [play] table gives (the world's Level_Table holds one per
// course the level scene builds); an empty row when the course gives none.
game::Level_Row level_row(const CoursePlay& play);

}  // namespace content

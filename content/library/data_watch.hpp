#pragma once
// What the game reloads while it watches its data files (--watch): every course file, both car files,
// the shop file, the screen files and their palette. A designer saves a file and sees it in the running game:
//   - a course is kept and used from then on; if its level is being played, the level restarts on it
//     (through the loading screen, as the level's own restart button does), else the next time it is
//     played;
//   - a car file drives from the next start of a level (its physics, engine and gearbox; the body's
//     meshes and pictures are made once and stay as they were first made);
//   - the shop's prices show the next time the garage opens;
//   - a screen file or the palette shows the next time its screen is built (the menu or garage opened
//     again, a level started).
// A file that cannot be used throws from its reload, naming the file, the line and the field; the
// file watch reports it and the game keeps the last good version.

#include <optional>
#include <string_view>

#include "content/courses/course.hpp"

namespace engine {
class FileWatch;
class World;
}  // namespace engine

namespace content {

// Registers the files with `watch` and keeps the courses as they are now (read and checked at the start)
// as the last good versions. Reloads act on `world`, which must outlive the watch.
void watch_game_data(engine::FileWatch& watch, engine::World& world);

// While the game watches its files, the last good version of course `id`; empty otherwise (the course is
// read from its file each time).
std::optional<Course> watched_course(std::string_view id);

// Forgets the kept courses and screen texts: the game no longer watches (tests that watch in turn).
void stop_watching_courses();

}  // namespace content

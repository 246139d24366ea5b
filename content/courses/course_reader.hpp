#pragma once
// Reads a course file into a Course and checks every value: its type, its range, the prefab it
// names and the fields that prefab takes. A fault is a CourseError whose message names the course,
// the line and the field: "level_03: line 41: obstacles[2].value: expected a number".
//
// Course files are TOML, read with toml++ (Debian's libtomlplusplus-dev). TOML because it is
// easy to write by hand (comments, tables of placements, no brackets to balance) and because the
// parser keeps the source line of every value, which is what lets each error point at its line.
//
// A course file (see content/courses/data/level_01.toml):
//   title, level                 the course's name and its level, 1 to 10
//   road = [ {prefab=...}, ...]  track pieces laid end to end from the origin along +z: "straight",
//                                "curve" and "banked_curve" (angle, plus turns right; radius), "slope"
//                                (rise), "ramp", "gap" and "landing" (a jump: the landing's deck
//                                stands at the ramp's lip height, rise, and runs deck metres before
//                                its slope, of slope degrees, takes it down to the road), "bridge",
//                                "plank"; each may set width, verge, kerbs, rails and surface (a
//                                material)
//   checkpoints, obstacles, pickups, scenery, bystanders, failures
//                                lists of placements: prefab, then at (metres along the road), offset
//                                (metres right of the centre), height and rotation (degrees, added to
//                                the road's heading), or position [x, y, z] instead of at; scale, name,
//                                tag; and the prefab's own fields (Move_Pole's value, down, up...)
//   route = [[at, km/h], ...]    the line an autopilot follows, with an optional third offset
//   [look]                       ground material, fog, fog_density, ambient, sun [pitch, heading],
//                                hazard ("water" or "void") and hazard_height, road_width, verge,
//                                palette = { material = [r, g, b], ... }: the course's tints
//   [start] at, [goal] at        where the three start points and the goal bay stand
//   [stars] three, two           the most seconds a finish may take for three and for two stars
//   [play] time, coins, sky      seconds on the level's clock, [least, most] coins a finish pays
//                                (both included) and the sky, "day" or "dusk"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/courses/course.hpp"

namespace content {

class CourseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest course the game takes; a larger one is refused with a message saying which limit it passes.
// The shipped courses stay far inside them (at most 148 entries, 11 KB). Building a course costs time in
// proportion to its size, so these bound a course's load to a fraction of a second.
namespace course_limits {
inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;
inline constexpr std::size_t kMaxRoadPieces = 2000;
// Entries of the other sections (obstacles, pickups, checkpoints, scenery, bystanders, failures) together.
inline constexpr std::size_t kMaxPlacements = 8000;
inline constexpr std::size_t kMaxRoutePoints = 8000;
// Metres; as far as a station may be written, and within what single-precision positions hold to a centimetre.
inline constexpr float kMaxRoadLength = 100000;
}  // namespace course_limits

// `id` names the course in messages (the file name without ".toml").
Course read_course(std::string_view id, std::string_view text);
// Reads "<folder>/<id>.toml".
Course load_course(const std::filesystem::path& folder, std::string_view id);
// Where the shipped course files are: the game data folder's courses/ (see content/library/game_data.hpp).
std::filesystem::path course_folder();
// "level_01" ... "level_10".
std::string course_id(int level);

}  // namespace content

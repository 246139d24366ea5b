#pragma once
// Reads a course file into a Course and checks every value: its type, its range, the prefab it
// names and the fields that prefab takes. A fault is a CourseError whose message names the course,
// the line and the field: "level_03: line 41: obstacles[2].value: expected a number".
//
// Course files are TOML, read with toml++ (Debian's libtomlplusplus-dev). TOML because it is
// easy to write by hand (comments, tables of placements, no brackets to balance) and because the
// parser keeps the source line of every value, which is what lets each error point at its line.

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

// `id` names the course in messages (the file name without ".toml").
Course read_course(std::string_view id, std::string_view text);
// Reads "<folder>/<id>.toml".
Course load_course(const std::filesystem::path& folder, std::string_view id);
// Where the shipped course files are: $DRIFT_GARAGE_COURSE_DIR if set, else the source tree's
// content/courses/data.
std::filesystem::path course_folder();
// "level_01" ... "level_10".
std::string course_id(int level);

}  // namespace content

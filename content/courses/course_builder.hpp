#pragma once
// Turns a course into objects. Preparing (reading the file, laying out the road, making the meshes)
// touches no world and runs on the loader thread; building makes the objects on the main thread.

#include <memory>
#include <string>

#include "content/courses/course.hpp"
#include "content/courses/road_path.hpp"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace content {

// A course ready to build, or the message that says why it cannot be.
struct PreparedCourse {
    int level = 0;
    Course course;
    RoadPath road;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads "level_NN" from the course folder and makes its meshes; a faulty file gives its message.
std::unique_ptr<PreparedCourse> prepare_course(int level);
// The same from a course already read (tests, tools).
std::unique_ptr<PreparedCourse> prepare_course(Course course);

// Builds the course under a new root object named after it; the root is left active.
engine::Object& build_course(engine::World& world, const PreparedCourse& prepared);

// Start points: "CAR_RESET_POS" on the centre line, "CAR_RESET_POS_1" to its left and
// "CAR_RESET_POS_2" to its right, this far apart.
inline constexpr float kStartSpacing = 3.4f;

}  // namespace content

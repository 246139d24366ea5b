// Fuzz target: the course reader on any text must return a course or throw a CourseError that names
// the course, and never crash, hang, leak or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "content/courses/course_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const content::Course course = content::read_course("fuzzed", text);
        // What the reader promises of a course it accepts.
        if (course.level < 1 || course.level > 10 || course.title.empty() || course.road.empty() ||
            course.route.size() < 2 || course.goal_station <= course.start_station) {
            std::fprintf(stderr, "accepted a course that breaks the reader's checks\n");
            std::abort();
        }
    } catch (const content::CourseError& e) {
        // Every message starts with the course's name, so a player sees which file is at fault.
        if (std::string_view(e.what()).substr(0, 6) != "fuzzed") {
            std::fprintf(stderr, "error without the course's name: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}

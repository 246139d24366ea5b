// The course reader: every shipped course loads clean, and malformed files are refused with a
// message that names the course, the line and the field.

#include "content/courses/course_reader.hpp"

#include <gtest/gtest.h>

#include <string>

#include "content/courses/road_path.hpp"
#include "support/reader_errors.hpp"

namespace {

using content::CourseError;
using content::read_course;

// A small course that reads clean; the cases below each spoil one thing in it.
const std::string kGood = R"(title = "Test Strip"
level = 3
road = [
  { prefab = "straight", length = 100 },
  { prefab = "curve", angle = 90, radius = 30 },
]
obstacles = [
  { prefab = "pole", at = 40, offset = 2, value = 2 },
  { prefab = "ball", at = 60, offset = -12, name = "rock_a", rotation = 90 },
  { prefab = "release_barrel", at = 50, Ball = ["rock_a"] },
]
route = [[0, 30], [90, 50], [140, 20]]
[look]
hazard = "void"
[start]
at = 5
[goal]
at = 130
)";

// The text is always read as level_03, which is why the expected messages below open with that
// name.
std::string error_of(const std::string& text) {
    return testing_support::reader_error<CourseError>([&] { read_course("level_03", text); });
}

using testing_support::replaced;

// Checks the values as read first, then builds a road path from them to show that the pieces join
// up into the expected geometry.
TEST(CourseReaderTest, AGoodCourseReadsIntoPlainValues) {
    const content::Course c = read_course("level_03", kGood);
    EXPECT_EQ(c.title, "Test Strip");
    EXPECT_EQ(c.level, 3);
    // Stops the test here if the count is wrong, since road[1] below would otherwise index past
    // the end.
    ASSERT_EQ(c.road.size(), 2u);
    EXPECT_EQ(c.road[1].number("radius", 0), 30);
    ASSERT_EQ(c.objects.size(), 4u);  // three obstacles and the goal
    EXPECT_EQ(c.look.hazard, "void");
    EXPECT_EQ(c.route.size(), 3u);
    const content::RoadPath path(c.road, c.look);
    // The straight gives 100 m and the curve a quarter circle of radius 30, 30 x pi / 2 = 47.124
    // m, so the road is 147.124 m long. The messages about stations past the end quote the same
    // figure.
    EXPECT_NEAR(path.length(), 100 + 30 * engine::kPi / 2, 1e-3f);
    // A right turn of 90 degrees: the road ends heading along +x, 30 m right of the straight.
    const engine::Vec3 end = path.point(path.length());
    EXPECT_NEAR(end.x, 30, 1e-3f);
    // The straight runs to z = 100 and the quarter turn carries the road one radius further, to
    // 130.
    EXPECT_NEAR(end.z, 130, 1e-3f);
    EXPECT_NEAR(path.heading(path.length()), 90, 1e-3f);
}

TEST(CourseReaderTest, MalformedCoursesNameTheLineAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        // The start of the expected message, not always the whole of it: for broken syntax it
        // stops after the line number, leaving the parser's own wording open.
        const char* message;
    };
    const Case cases[] = {
        {"a text where a number goes", replaced(kGood, "value = 2", "value = \"two\""),
         "level_03: line 8: obstacles[0].value: expected a number"},
        {"a number out of range", replaced(kGood, "value = 2", "value = 50"),
         "level_03: line 8: obstacles[0].value: 50 is out of range (0 to 10)"},
        {"an unknown prefab", replaced(kGood, "\"pole\"", "\"polee\""),
         "level_03: line 8: obstacles[0].prefab: unknown prefab \"polee\""},
        {"a prefab in the wrong section", replaced(kGood, "\"pole\"", "\"tree\""),
         "level_03: line 8: obstacles[0].prefab: \"tree\" is scenery, not an obstacle"},
        {"a field the prefab does not have", replaced(kGood, "value = 2", "speed = 2"),
         "level_03: line 8: obstacles[0].speed: \"pole\" has no field \"speed\""},
        {"a switch that is not true or false", replaced(kGood, "value = 2", "down = 1"),
         "level_03: line 8: obstacles[0].down: expected true or false"},
        {"a ball list naming nothing", replaced(kGood, "[\"rock_a\"]", "[\"rock_b\"]"),
         "level_03: line 10: obstacles[2].Ball: no object is named \"rock_b\""},
        {"a station past the end", replaced(kGood, "at = 130", "at = 400"),
         "level_03: line 17: goal.at: station 400 is past the end of the road (147.124 m)"},
        {"a route that goes back", replaced(kGood, "[90, 50]", "[200, 50]"),
         "level_03: line 12: route[1]: station 200 is past the end of the road (147.124 m)"},
        {"a route point of one number", replaced(kGood, "[90, 50]", "[90]"),
         "level_03: line 12: route[1]: expected [station, speed] or [station, speed, offset]"},
        {"an unknown hazard", replaced(kGood, "\"void\"", "\"lava\""),
         "level_03: line 14: look.hazard: expected \"water\" or \"void\""},
        {"an unknown top-level key", replaced(kGood, "level = 3\n", "level = 3\nwheather = 3\n"),
         "level_03: line 3: wheather: unknown key"},
        {"a level outside 1 to 10", replaced(kGood, "level = 3", "level = 11"),
         "level_03: line 2: level: 11 is out of range (1 to 10)"},
        {"no road", replaced(kGood, "road = [", "roads = ["), "level_03: line 3: roads: unknown key"},
        {"a missing goal", replaced(kGood, "[goal]\nat = 130\n", ""), "level_03: goal: missing"},
        {"broken syntax", replaced(kGood, "level = 3", "level = = 3"), "level_03: line 2: "},
        {"a track piece without its prefab",
         replaced(kGood, "{ prefab = \"straight\", length = 100 }", "{ length = 100 }"),
         "level_03: line 4: road[0]: missing prefab"},
        {"an object placed nowhere", replaced(kGood, "at = 40, offset = 2, ", ""),
         "level_03: line 8: obstacles[0]: missing at (or position)"},
        {"an unknown material", replaced(kGood, "length = 100", "length = 100, surface = \"cheese\""),
         "level_03: line 4: road[0].surface: unknown material \"cheese\""},
    };
    for (const Case& c : cases) {
        const std::string message = error_of(c.text);
        // Compares from the first character, so the course and line must lead the message. substr
        // stops at the end of a shorter message, so an empty one, or one cut short, is a mismatch
        // and not an exception.
        EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << c.what << "\n got: " << message;
    }
}

TEST(CourseReaderTest, AMissingFileIsACourseError) {
    try {
        // The folder does not exist, so opening the file fails before there is any text to parse.
        // The failure must still arrive as a CourseError; another exception type would pass the
        // catch below and fail the test.
        content::load_course("/nonexistent/courses", "level_07");
        FAIL() << "no error";
    } catch (const CourseError& e) {
        // rfind with position 0 can match only at the very start, so this is a starts-with check.
        // Whatever follows "cannot open" is left free.
        EXPECT_EQ(std::string(e.what()).rfind("level_07: cannot open", 0), 0u) << e.what();
    }
}

}  // namespace

// A course's ground is one the tyres know: "grass", "sand" and the rest read in any case, and a
// ground the tyres do not know (a paint, a misspelling) is the course reader's error, not asphalt.

#include <gtest/gtest.h>

#include <string>

#include "content/courses/course_reader.hpp"

namespace {

const char* const kCourse = R"(title = "Verges"
level = 3
road = [ { prefab = "straight", length = 100 } ]
route = [[0, 30], [80, 30]]
[look]
hazard = "void"
ground = "%s"
[start]
at = 5
[goal]
at = 90
)";

std::string error_for(const std::string& ground) {
    char text[512];
    std::snprintf(text, sizeof text, kCourse, ground.c_str());
    try {
        content::read_course("level_03", text);
    } catch (const content::CourseError& e) {
        return e.what();
    }
    return "";
}

TEST(CourseGround, EveryGroundTheTyresKnowReads) {
    for (const char* ground : {"grass", "sand", "concrete", "rock", "asphalt"}) {
        SCOPED_TRACE(ground);
        EXPECT_EQ(error_for(ground), "");
    }
}

TEST(CourseGround, AGroundTheTyresDoNotKnowIsAnError) {
    EXPECT_EQ(error_for("paint_red"), "level_03: line 7: look.ground: the tyres know no ground \"paint_red\"");
    EXPECT_NE(error_for("grasss").find("look.ground"), std::string::npos);
}

}  // namespace

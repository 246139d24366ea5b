// A course's [stars] table: its two times are read, and a table that cannot be used is refused with
// the line and the field; every shipped course gives its times, inside the level's time.

#include <gtest/gtest.h>

#include <string>

#include "content/courses/course_reader.hpp"

namespace {

const std::string kCourse = R"(title = "Star Strip"
level = 4
road = [ { prefab = "straight", length = 120 } ]
route = [[0, 30], [110, 20]]
[start]
at = 5
[goal]
at = 100
)";

std::string error_of(const std::string& stars) {
    try {
        content::read_course("level_04", kCourse + stars);
    } catch (const content::CourseError& e) {
        return e.what();
    }
    return "";
}

TEST(CourseStars, AreReadFromTheStarsTable) {
    const content::Course c = content::read_course("level_04", kCourse + "[stars]\nthree = 31.5\ntwo = 44\n");
    EXPECT_EQ(c.three_stars, 31.5f);
    EXPECT_EQ(c.two_stars, 44.0f);
    // Without the table a course gives no times: a finish earns one star.
    const content::Course none = content::read_course("level_04", kCourse);
    EXPECT_EQ(none.three_stars, 0.0f);
    EXPECT_EQ(none.two_stars, 0.0f);
}

TEST(CourseStars, ATableThatCannotBeUsedIsRefusedWithItsLine) {
    struct Case {
        const char* stars;
        const char* message;
    };
    const Case cases[] = {
        {"[stars]\nthree = 30\n", "level_04: line 9: stars: needs both three and two"},
        {"[stars]\nthree = 50\ntwo = 40\n", "level_04: line 9: stars.three: three stars must take less time than two"},
        {"[stars]\nthree = 40\ntwo = 40\n", "three stars must take less time than two"},
        {"[stars]\nthree = 0.5\ntwo = 40\n", "line 10: stars.three: 0.5 is out of range (1 to 3600)"},
        {"[stars]\nthree = \"fast\"\ntwo = 40\n", "line 10: stars.three: expected a number"},
        {"[stars]\nthree = 30\ntwo = 40\none = 90\n", "line 12: stars.one: unknown key"},
    };
    for (const Case& c : cases) EXPECT_NE(error_of(c.stars).find(c.message), std::string::npos) << error_of(c.stars);
    try {
        content::read_course("level_04", "stars = 3\n" + kCourse);
        ADD_FAILURE() << "stars that are no table were read";
    } catch (const content::CourseError& e) {
        EXPECT_STREQ(e.what(), "level_04: line 1: stars: expected a table");
    }
}

class ShippedStars : public ::testing::TestWithParam<int> {};

TEST_P(ShippedStars, EveryCourseGivesItsTimesInsideTheLevelsTime) {
    const int level = GetParam();
    const content::Course c = content::load_course(content::course_folder(), content::course_id(level));
    EXPECT_GT(c.three_stars, 0);
    EXPECT_LT(c.three_stars, c.two_stars);
    // Two stars are for a good drive: inside the time the level gives.
    EXPECT_LT(c.two_stars, c.play.time);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedStars, ::testing::Range(1, 11));

}  // namespace

// A course's [play] table: the level's time, coin range and sky are read, a table that cannot be
// used is refused with the course, the line and the field, and the shipped courses give the values
// the levels had before they moved into the files; the level scene's table takes them.

#include <gtest/gtest.h>

#include <string>

#include "content/courses/course_reader.hpp"
#include "content/courses/level_scene.hpp"

namespace {

const std::string kCourse = R"(title = "Clock Strip"
level = 4
road = [ { prefab = "straight", length = 120 } ]
route = [[0, 30], [110, 20]]
[start]
at = 5
[goal]
at = 100
)";  // lines 1 to 8: a [play] table starts on line 9

std::string error_of(const std::string& play) {
    try {
        content::read_course("level_04", kCourse + play);
    } catch (const content::CourseError& e) {
        return e.what();
    }
    return "";
}

TEST(CoursePlay, IsReadFromThePlayTable) {
    const content::Course c =
        content::read_course("level_04", kCourse + "[play]\ntime = 95.5\ncoins = [10, 20]\nsky = \"dusk\"\n");
    EXPECT_EQ(c.play.time, 95.5f);
    EXPECT_EQ(c.play.coin_min, 10);
    EXPECT_EQ(c.play.coin_max, 20);
    EXPECT_EQ(c.play.sky, "dusk");
    // Without the table a course gives no time, and the level table no row.
    const content::Course none = content::read_course("level_04", kCourse);
    EXPECT_EQ(none.play.time, 0.0f);
    EXPECT_EQ(content::level_row(none.play).time, 0.0f);
}

TEST(CoursePlay, ATableThatCannotBeUsedIsRefusedWithItsLine) {
    struct Case {
        const char* play;
        const char* message;
    };
    const Case cases[] = {
        {"[play]\ntime = 0\ncoins = [1, 2]\nsky = \"day\"\n",
         "level_04: line 10: play.time: 0 is out of range (1 to 3600)"},
        {"[play]\ntime = \"long\"\ncoins = [1, 2]\nsky = \"day\"\n", "level_04: line 10: play.time: expected a number"},
        {"[play]\ntime = 60\ncoins = [1]\nsky = \"day\"\n", "level_04: line 11: play.coins: expected [least, most]"},
        {"[play]\ntime = 60\ncoins = 5\nsky = \"day\"\n", "level_04: line 11: play.coins: expected [least, most]"},
        {"[play]\ntime = 60\ncoins = [1, 2.5]\nsky = \"day\"\n",
         "level_04: line 11: play.coins[1]: expected a whole number"},
        {"[play]\ntime = 60\ncoins = [-1, 2]\nsky = \"day\"\n",
         "level_04: line 11: play.coins[0]: -1 is out of range (0 to 1e+06)"},
        {"[play]\ntime = 60\ncoins = [30, 20]\nsky = \"day\"\n",
         "level_04: line 11: play.coins: the least must not be more than the most"},
        {"[play]\ntime = 60\ncoins = [1, 2]\nsky = \"night\"\n",
         "level_04: line 12: play.sky: expected \"day\" or \"dusk\""},
        {"[play]\ntime = 60\ncoins = [1, 2]\nsky = 1\n", "level_04: line 12: play.sky: expected a text in quotes"},
        {"[play]\ntime = 60\ncoins = [1, 2]\nsky = \"day\"\nrain = true\n",
         "level_04: line 13: play.rain: unknown key"},
        {"[play]\ncoins = [1, 2]\nsky = \"day\"\n", "level_04: line 9: play: missing time"},
        {"[play]\ntime = 60\nsky = \"day\"\n", "level_04: line 9: play: missing coins"},
        {"[play]\ntime = 60\ncoins = [1, 2]\n", "level_04: line 9: play: missing sky"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(c.play), c.message) << c.play;
    try {
        content::read_course("level_04", "play = 3\n" + kCourse);
        ADD_FAILURE() << "a play that is no table was read";
    } catch (const content::CourseError& e) {
        EXPECT_STREQ(e.what(), "level_04: line 1: play: expected a table");
    }
}

TEST(CoursePlay, TheShippedCoursesGiveEachLevelItsTimeCoinsAndSky) {
    struct Case {
        int level;
        float time;
        int coin_min, coin_max_exclusive;
        std::size_t sky;  // 0 the day sky (odd levels), 1 dusk (even levels)
    };
    const Case cases[] = {
        {1, 120, 250, 300, 0},   {2, 240, 370, 420, 1},    {3, 300, 450, 530, 0},  {4, 320, 550, 620, 1},
        {5, 420, 650, 750, 0},   {6, 500, 800, 920, 1},    {7, 530, 925, 1050, 0}, {8, 540, 1100, 1300, 1},
        {9, 550, 1320, 1500, 0}, {10, 600, 1500, 1800, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const content::Course course = content::load_course(content::course_folder(), content::course_id(c.level));
        const game::Level_Row row = content::level_row(course.play);
        EXPECT_EQ(row.time, c.time);
        EXPECT_EQ(row.coin_min, c.coin_min);
        EXPECT_EQ(row.coin_max_exclusive, c.coin_max_exclusive);
        EXPECT_EQ(row.sky, c.sky);
    }
}

}  // namespace

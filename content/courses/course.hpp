#pragma once
// A course as its file describes it, in plain values: the road as a chain of track pieces, the
// objects placed beside and on it, the look of the place and the route an autopilot follows.
// The reader (course_reader.hpp) fills these and checks every value; the builder makes objects.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/core/math.hpp"

namespace content {

// A component or prefab field as written: a number, a switch, a name or a list of names.
struct FieldValue {
    std::variant<double, bool, std::string, std::vector<std::string>> value;
    int line = 0;
};

using Fields = std::map<std::string, FieldValue, std::less<>>;

// One entry of a section: a prefab, where it goes and its fields.
struct Placement {
    std::string section;  // "road", "obstacles", "pickups", ...
    int index = 0;        // its place in the section, from 0
    int line = 0;         // where it starts in the file
    std::string prefab;
    std::string name;  // object name; the prefab's own when empty
    std::string tag;   // object tag; the prefab's own when empty
    // Along the road: `station` metres from the start, `offset` metres to the right of the centre
    // line and `height` above the road. Or, with `absolute`, at `position` in the course's space.
    bool absolute = false;
    float station = 0, offset = 0, height = 0;
    engine::Vec3 position{};
    // Degrees; on the road the heading (y) is added to the road's own.
    engine::Vec3 rotation{};
    engine::Vec3 scale{1, 1, 1};
    Fields fields;

    double number(std::string_view field, double otherwise) const;
    bool flag(std::string_view field, bool otherwise) const;
    std::string text(std::string_view field, std::string_view otherwise) const;
    std::vector<std::string> names(std::string_view field) const;
};

struct RoutePoint {
    float station = 0;  // metres along the road
    float speed = 0;    // target speed there, km/h
    float offset = 0;   // metres right of the centre line
};

struct CourseLook {
    std::string ground = "grass";  // the verges
    engine::Color fog_color{0.72f, 0.82f, 0.92f, 1};
    float fog_density = 0.004f;
    engine::Color ambient{0.45f, 0.5f, 0.6f, 1};
    engine::Vec2 sun{50, -30};  // pitch and heading, degrees
    // What lies beyond the verges: "water" or "void"; and at what height it ends the level.
    std::string hazard = "water";
    float hazard_height = -1.5f;
    float road_width = 10;
    float verge = 12;
    // The course's palette: library materials by name ("asphalt", "kerb", "grass", "paint_white")
    // and the tint each takes on this course, multiplied into its colour and picture.
    std::map<std::string, engine::Color, std::less<>> palette;
};

// What the level gives the player ([play]): the seconds on its clock, the coins a finish pays (drawn from
// coin_min to coin_max, both included) and the sky, "day" or "dusk". A time of 0: not given.
struct CoursePlay {
    float time = 0;
    int coin_min = 0, coin_max = 0;
    std::string sky = "day";
};

struct Course {
    std::string id;  // the file's name without its extension, "level_03"
    std::string title;
    int level = 0;
    CoursePlay play;
    CourseLook look;
    float start_station = 5;
    float goal_station = 0;
    std::vector<Placement> road;
    // Every other section's entries in file order.
    std::vector<Placement> objects;
    std::vector<RoutePoint> route;
    // Seconds of driving a finish may take for three stars and for two ([stars] three, two); 0: not
    // given (a finish earns one star).
    float three_stars = 0, two_stars = 0;
};

}  // namespace content
